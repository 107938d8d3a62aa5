/*
 * Makes the user type the code of a new customer, starting from a given prefix, and hands it back
 * once it is known to be free. SaisieCodeClient runs the dialog; BtnValiderClick closes it only
 * when the code is not blank and a search of CLIENT finds no such row. The event filter on the
 * edit keeps the prefix from being selected when the focus arrives.
 */
#include "FSaiCodClient.h"

#include "BoutonVerre.h"
#include "CodeClient.h"
#include "HtmlLabel.h"
#include "Messages.h"
#include "QrSigma.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TFrmSaiCodClient::TFrmSaiCodClient(const QString& Prefixe, int Longueur, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSaiCodClient"));
    setWindowTitle(QStringLiteral("Saisie du code client"));
    // No close box: the window ends through "Valider".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* entete = new HtmlLabel(this);
    entete->setObjectName(QStringLiteral("LblEntete"));
    entete->SetHtml(QStringLiteral("Saisir le code <B>du client</B>"));
    EdCodeCli = new QLineEdit(this);
    EdCodeCli->setObjectName(QStringLiteral("EdCodeCli"));
    EdCodeCli->setToolTip(QStringLiteral("Saisir le code client (7 caractères maximum)"));
    EdCodeCli->setMaxLength(Longueur);
    // Set after the maximum length, so a prefix longer than Longueur is cut to it.
    EdCodeCli->setText(Prefixe);
    EdCodeCli->installEventFilter(this);
    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);

    QrRechCode = new TSQuery(this);
    QrRechCode->setObjectName(QStringLiteral("QrRechCode"));
    QrRechCode->SetSQL(QStringLiteral("Select CLI_CODE From CLIENT Where CLI_CODE = :CLI_CODE"));

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(entete);
    colonne->addWidget(EdCodeCli);
    colonne->addWidget(BtnValider, 0, Qt::AlignRight);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmSaiCodClient::BtnValiderClick);
}

void TFrmSaiCodClient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdCodeCli->setFocus(Qt::OtherFocusReason);
}

bool TFrmSaiCodClient::eventFilter(QObject* objet, QEvent* event)
{
    // The user goes on typing after the prefix: the focus does not select it.
    if (objet == EdCodeCli && event->type() == QEvent::FocusIn) {
        // Calling event directly lets the edit treat the focus without passing through this filter
        // again. Placing the cursor at the end then removes any selection, and returning true
        // stops a second delivery of the same event.
        EdCodeCli->event(event);
        EdCodeCli->setCursorPosition(int(EdCodeCli->text().size()));
        return true;
    }
    return QDialog::eventFilter(objet, event);
}

void TFrmSaiCodClient::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnValiderClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmSaiCodClient::BtnValiderClick()
{
    const QString code = EdCodeCli->text();
    // Stays empty while the code is acceptable; both refusals share the message and the return of
    // focus below. A blank code is refused without querying the database.
    QString refus;
    if (code.trimmed().isEmpty()) {
        refus = QStringLiteral("Le code client est obligatoire, veuillez vérifier votre saisie");
    } else {
        QrRechCode->Close();
        QrRechCode->ParamByName(QStringLiteral("CLI_CODE")).SetAsString(code);
        QrRechCode->Open();
        if (!QrRechCode->IsEmpty())
            refus = QStringLiteral("Le code client existe déjà, veuillez vérifier votre saisie");
    }
    if (refus.isEmpty()) {
        accept();
        return;
    }
    MessageDlgErreur(refus);
    EdCodeCli->setFocus(Qt::OtherFocusReason);
}

void SaisieCodeClient(const QString& Prefixe, int Longueur, QString& Code)
{
    // Emptied first, so a window ended without "Valider", for instance by Escape, leaves an empty
    // Code that the caller can recognise. Otherwise it is the text as typed, blanks included.
    Code.clear();
    const auto fiche = std::make_unique<TFrmSaiCodClient>(Prefixe, Longueur);
    if (fiche->exec() == QDialog::Accepted)
        Code = fiche->EdCodeCli->text();
}
