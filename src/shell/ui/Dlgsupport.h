#pragma once
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace orv {

// The support dialog: the user writes a message to the maker's support mailbox, which is handed
// to the mail program of the computer. The subject is chosen by four check boxes.
class Dlgsupport : public QWidget {
    Q_OBJECT
public:
    explicit Dlgsupport(QWidget* parent = nullptr);

    const QString& subject() const { return m_subject; }
    int sentCount() const { return m_sent; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void subjectClicked(QCheckBox* box, bool checked, const QString& subject);
    void OKButton_Click();

    QList<QCheckBox*> m_subjectBoxes;
    QLineEdit* m_from;
    QPlainTextEdit* m_message;
    QLineEdit* m_sentBox;
    QString m_subject;
    qint16 m_sent = 0;
    bool m_placed = false;
};

} // namespace orv
