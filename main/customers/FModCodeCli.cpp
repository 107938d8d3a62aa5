/*
 * Asks for a new customer code and has a stored procedure replace the old one. BtnValiderClick,
 * reached by the button or by Enter, refuses a blank code, then one already in CLIENT, and only
 * then runs the procedure. A refusal or a database error leaves the dialog open for another try;
 * success shows a message and accepts. ModifierCodeClient wraps the whole exchange and tells its
 * caller whether the code was changed.
 */
#include "FModCodeCli.h"

#include "BoutonVerre.h"
#include "ClientOutils.h"
#include "CodeClient.h"
#include "HtmlLabel.h"
#include "MClient.h"
#include "Messages.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

TFrmModCodeCli::TFrmModCodeCli(const QString& AncienCode, int Longueur, QWidget* parent)
    : QDialog(parent)
    , ancienCode_(AncienCode)
{
    setObjectName(QStringLiteral("FrmModCodeCli"));
    setWindowTitle(QStringLiteral("Modification du code client"));

    auto* entete = new HtmlLabel(this);
    entete->setObjectName(QStringLiteral("LblEntete"));
    entete->SetHtml(QStringLiteral("Saisir le nouveau <B> code client</B>"));
    LblAncienCode = new QLabel(AncienCode, this);
    LblAncienCode->setObjectName(QStringLiteral("LblAncienCode"));
    EdCliCode = new QLineEdit(this);
    EdCliCode->setObjectName(QStringLiteral("EdCliCode"));
    // The caller gives the longest code allowed, so the length needs no check at validation.
    EdCliCode->setMaxLength(Longueur);
    BtnValider
        = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider votre saisie"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));

    QrRechCode = new TSQuery(this);
    QrRechCode->setObjectName(QStringLiteral("QrRechCode"));
    QrRechCode->SetSQL(QStringLiteral("Select CLI_CODE From CLIENT Where CLI_CODE = :CLI_CODE"));
    // A procedure of the dialog's own, for use when the customer data module is not there; see
    // Procedure.
    spModCodeCli_ = new TSStoredProc(this);
    spModCodeCli_->StoredProcName = QStringLiteral("MOD_CODE_CLI");

    auto* grille = new QGridLayout(this);
    grille->addWidget(entete, 0, 0, 1, 2);
    grille->addWidget(new QLabel(QStringLiteral("Code client actuel"), this), 1, 0);
    grille->addWidget(LblAncienCode, 1, 1);
    grille->addWidget(new QLabel(QStringLiteral("Nouveau code client"), this), 2, 0);
    grille->addWidget(EdCliCode, 2, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    grille->addLayout(boutons, 3, 0, 1, 2);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmModCodeCli::BtnValiderClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmModCodeCli::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdCliCode->setFocus(Qt::OtherFocusReason);
}

void TFrmModCodeCli::keyPressEvent(QKeyEvent* event)
{
    // Enter is taken here, before QDialog can turn it into a click on its default button, which
    // could be another one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnValiderClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

TSStoredProc& TFrmModCodeCli::Procedure()
{
    // Prefers the procedure of the open data module and falls back on the dialog's own, so the
    // window also works without MdClient.
    return MdClient ? MdClient->SpModCodeCli : *spModCodeCli_;
}

void TFrmModCodeCli::BtnValiderClick()
{
    // The text is trimmed only for the blank test. The search and the procedure both receive it
    // exactly as typed, so the code checked is the code written.
    const QString nouveau = EdCliCode->text();
    const auto refuser = [this](const QString& message) {
        MessageDlgErreur(message);
        EdCliCode->setFocus(Qt::OtherFocusReason);
    };
    if (nouveau.trimmed().isEmpty()) {
        refuser(QStringLiteral("Le nouveau code client est <B> obigatoire </B>, veuillez vérifier votre saisie"));
        return;
    }
    // The query is closed before the parameter changes, so a second attempt searches for the new
    // text and not the earlier one.
    QrRechCode->Close();
    QrRechCode->ParamByName(QStringLiteral("CLI_CODE")).SetAsString(nouveau);
    QrRechCode->Open();
    // Any row found means the code is taken. The customer's current code, typed again, is refused
    // here as well.
    if (!QrRechCode->IsEmpty()) {
        refuser(QStringLiteral("Le numéro du code client que vous avez saisi existe déjà, veuillez vérifier votre saisie"));
        return;
    }
    TSStoredProc& procedure = Procedure();
    // A database failure is shown and the method returns without accept, so the caller does not
    // take the code for changed.
    try {
        PreparerProcedure(procedure);
        procedure.ParamByName(QStringLiteral("ANC_CLI_CODE")).SetAsString(ancienCode_);
        procedure.ParamByName(QStringLiteral("NEW_CLI_CODE")).SetAsString(nouveau);
        procedure.ExecProc();
    } catch (const std::exception& e) {
        MessageDlgErreur(QString::fromUtf8(e.what()));
        return;
    }
    MessageDlgInfo(QStringLiteral("Le code client ") + ancienCode_ + QStringLiteral(" a été remplacé par le code ") + nouveau);
    accept();
}

bool ModifierCodeClient(const QString& AncienCode, int Longueur)
{
    const auto fiche = std::make_unique<TFrmModCodeCli>(AncienCode, Longueur);
    // False covers "Annuler" and Escape alike; the code is then unchanged.
    return fiche->exec() == QDialog::Accepted;
}
