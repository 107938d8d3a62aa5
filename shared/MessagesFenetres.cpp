/*
 * Shows messages as modal boxes and turns the way each is closed into a return value. A box is a
 * local object whose parent is chosen by Devant at the time of the call; exec blocks until the
 * user answers, and the box is destroyed on return. InstallerMessagesApplication owns the one
 * handler it registers.
 */
#include "MessagesFenetres.h"

#include "FMessageConfValidation.h"
#include "FMessageInfoAsk.h"
#include "FMessageInfoAsk_3btn.h"
#include "FMessagesError.h"
#include "FMessagesInfo.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>

namespace {

// A box stays in front of whatever window is active, a modal one first.
QWidget* Devant()
{
    QWidget* modale = QApplication::activeModalWidget();
    return modale ? modale : QApplication::activeWindow();
}

} // namespace

MessagesFenetres::MessagesFenetres(Programme programme)
    : programme_(programme)
{
}

MessagesFenetres::~MessagesFenetres()
{
    // A handler already replaced must not remove its successor, so only the current one
    // unregisters itself.
    if (CurrentMessageHandler() == this)
        SetMessageHandler(nullptr);
}

bool MessagesFenetres::MessageDlgInfo(const QString& Messages)
{
    TFrmMessageInfo boite(Messages, programme_, Devant());
    return boite.exec() == QDialog::Accepted;
}

bool MessagesFenetres::MessageDlgErreur(const QString& Messages)
{
    TFrmMessagesErreur boite(Messages, programme_, Devant());
    return boite.exec() == QDialog::Accepted;
}

bool MessagesFenetres::MessageDlgInfoAsk(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2)
{
    TFrmMessageInfoAsk boite(Ligne1, Ligne2, Btn1, Btn2, programme_, Devant());
    return boite.exec() == QDialog::Accepted;
}

int MessagesFenetres::MessageDlgInfoAsk_3Btn(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2)
{
    TFrmMessageInfoAsk_3btn boite(Ligne1, Ligne2, Btn1, Btn2, Devant());
    boite.exec();
    // The answer is read from the box while it still exists; accepted or rejected could not tell
    // three buttons apart.
    return boite.Reponse();
}

bool MessagesFenetres::MessageConfValidationTVA()
{
    if (programme_ == Programme::Principal) {
        TFrmMessageConfValidationPrincipal boite(Devant());
        return boite.exec() == QDialog::Accepted;
    }
    TFrmMessageConfValidation boite(Devant());
    return boite.exec() == QDialog::Accepted;
}

void MessagesFenetres::ShowMessage(const QString& text)
{
    QMessageBox boite(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, Devant());
    // Without this, Qt guesses the format and would interpret a message containing tags as rich
    // text.
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

void InstallerMessagesApplication(Programme programme)
{
    static std::unique_ptr<MessagesFenetres> installes;
    auto nouveaux = std::make_unique<MessagesFenetres>(programme);
    // The new handler is registered before the assignment destroys the previous one, whose
    // destructor then finds it is no longer current and leaves the new one in place.
    SetMessageHandler(nouveaux.get());
    installes = std::move(nouveaux);
}
