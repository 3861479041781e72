/*
 * Lets the user write a message to support and passes it to the mail system through
 * desktop().sendMail. Four tick boxes act as a choice of subject: ticking one stores its text in
 * m_subject, which OKButton_Click later puts in the mail. Sending needs a sender address and a
 * text, and each success raises the count shown beside the buttons. The boxes are connected before
 * the first one is ticked, so the starting choice already runs through the same handler.
 */
#include "shell/ui/Dlgsupport.h"

#include "platform/ui/NotStored.h"
#include "platform/ui/TextBoxHeight.h"
#include "data/Settings.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/DialogKeys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString title = QStringLiteral("Orvanta support");

// A count as it is shown: the number with a leading blank.
QString countText(int n) { return n < 0 ? QString::number(n) : " " + QString::number(n); }

} // namespace

Dlgsupport::Dlgsupport(QWidget* parent) : QWidget(parent)
{
    setObjectName("Dlgsupport");
    ui::markNotStored(this);   // a message to send: nothing of it is stored
    setWindowTitle(title);

    auto* help = new QPlainTextEdit(this);
    help->setObjectName("Text1");
    help->setReadOnly(true);
    help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::fitHeightToText(help, 3);   // as high as its text

    auto* label3 = new QLabel("Contact us. We will answer your questions.", this);
    label3->setObjectName("Label3");

    auto* frame = new QGroupBox("Title of your email", this);
    frame->setObjectName("Frame1");
    auto* frameLayout = new QVBoxLayout(frame);
    // The caption is what the user reads beside the box, and the subject is what goes into the
    // mail. The first entry is the one ticked at the start.
    const struct {
        const char* name;
        const char* caption;
        const char* subject;
    } boxes[] = {
        {"Chkhow", "How do I....", "How do I ..."},
        {"Chksuggestion", "My suggestion is...", "My suggestion is ..."},
        {"Chkproblem", "I found a problem...", "I found a problem ..."},
        {"Chkunhappy", "I am not happy with Orvanta", "I am not happy with Orvanta ..."},
    };
    for (const auto& b : boxes) {
        auto* box = new QCheckBox(b.caption, frame);
        box->setObjectName(b.name);
        frameLayout->addWidget(box);
        m_subjectBoxes << box;
        const QString subject = b.subject;
        // toggled is also sent when the code itself changes a box, so clearing the others in
        // subjectClicked leads back into that method with on set to false.
        connect(box, &QCheckBox::toggled, this, [this, box, subject](bool on) { subjectClicked(box, on, subject); });
    }

    auto* label1 = new QLabel("Enter your email", this);
    label1->setObjectName("Label1");
    m_from = new QLineEdit(this);
    m_from->setObjectName("Txtemailfrom");
    auto* label2 = new QLabel("Enter your message", this);
    label2->setObjectName("Label2");
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName("Txtmsg");
    auto* label4 = new QLabel("Emails sent this time", this);
    label4->setObjectName("Label4");
    m_sentBox = new QLineEdit(this);
    m_sentBox->setObjectName("Txtsent");
    m_sentBox->setReadOnly(true);
    m_sentBox->setFixedWidth(60);

    auto* send = new QPushButton("&Send", this);
    send->setObjectName("OKButton");
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("CancelButton");
    connect(send, &QPushButton::clicked, this, &Dlgsupport::OKButton_Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    ui::setDialogKeys(this, send, close);

    auto* form = new QGridLayout;
    form->addWidget(label1, 0, 0);
    form->addWidget(m_from, 0, 1);
    form->addWidget(label2, 1, 0, Qt::AlignTop);
    form->addWidget(m_message, 1, 1);
    auto* sentRow = new QHBoxLayout;
    sentRow->addWidget(label4);
    sentRow->addWidget(m_sentBox);
    sentRow->addStretch();
    sentRow->addWidget(send);
    sentRow->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(help);
    layout->addWidget(label3);
    layout->addWidget(frame);
    layout->addLayout(form);
    layout->addLayout(sentRow);
    resize(520, 540);

    // Load step.
    help->setPlainText(helpText("HF017001"));
    // The box is already connected, so ticking it also sets m_subject, to the same text as the
    // next line.
    m_subjectBoxes.first()->setChecked(true);
    m_subject = QStringLiteral("How do I ...");
    // The count belongs to this window object and starts again at 0 with a new one.
    m_sent = 0;
    m_sentBox->setText(countText(m_sent));
}

// Ticking a box makes its subject the subject and clears the other three; clearing a box changes
// nothing, so all four may be clear and the subject keeps its last value.
void Dlgsupport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centring is done on the first showing only; when the window is hidden and shown again, it is
    // not moved from where the user put it.
    if (m_placed) return;
    m_placed = true;
    // A dialog opens in the middle of the main window.
    centreWindow(this);
}

void Dlgsupport::subjectClicked(QCheckBox* box, bool checked, const QString& subject)
{
    // Clearing the other boxes below comes back here once for each box that was ticked. Without
    // this return, going from the first box to the third would let the first one's text overwrite
    // the subject just chosen.
    if (!checked) return;
    m_subject = subject;
    for (QCheckBox* other : m_subjectBoxes)
        if (other != box) other->setChecked(false);
}

// Checks the entry, builds the mail and hands it over. After a refusal or a failure the typed text
// stays in the window, so nothing has to be written again.
void Dlgsupport::OKButton_Click()
{
    const QString from = m_from->text();
    const QString text = m_message->toPlainText();
    if (from.isEmpty() || text.isEmpty()) {
        msgBox("Missing email address or message text.", MsgButtons::Ok, MsgIcon::Information, title);
        return;
    }
    // The address typed by the user travels in the text of the mail, as its first line after the
    // blank one added below. A blank line parts the Message heading from what the user wrote.
    const QString message = "From: " + from + crlf + "Message: " + crlf + crlf + text;

    MailMessage mail;
    mail.to << Settings::supportMailAddress();
    mail.subject = m_subject;
    mail.body = " " + crlf + message;
    QString error;
    // A blank support address in the settings is treated like a failed sending, and sendMail is
    // then not called. The first entry always exists, since it was added just above.
    if (mail.to.first().trimmed().isEmpty() || !desktop().sendMail(mail, &error)) {
        msgBox("Error." + crlf + crlf + "It was not possible to send your Email to the outbox." + crlf +
                   "Please read information about the use of MAPI controls " + crlf +
                   "provided at the top of the support dialog box." + crlf,
               MsgButtons::Ok, MsgIcon::Exclamation, title);
        return;
    }
    // Counted only once sendMail has reported success, so refused and failed attempts do not show
    // in the box. The address and the message are left in their fields.
    ++m_sent;
    m_sentBox->setText(countText(m_sent));
    msgBox("Success." + crlf + crlf + "Your email has been placed in the outbox.", MsgButtons::Ok,
           MsgIcon::Information, title);
}

} // namespace orv
