#pragma once
#include <QWidget>

namespace orv {

// The about window: the product's name and version, and a picture that opens the maker's web
// site.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_image2;
    bool m_placed = false;
};

} // namespace orv
