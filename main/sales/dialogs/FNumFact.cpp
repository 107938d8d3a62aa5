/*
 * Asks the user to type a document number and gives it out only once it has passed the checks. The
 * kind of document picks both the wording of the dialog and the table searched for duplicates.
 * Enter and "Valider" lead to BtnOkClick, which refuses a blank number, then one already held,
 * then one with a separator. A refusal goes through RefuserNumero and its Abort(), so accept() is
 * reached only by a number that passed. SaisieNumFact runs the dialog and copies the text out;
 * nothing is written to the database here.
 */
#include "FNumFact.h"

#include "BoutonVerre.h"
#include "DbError.h"
#include "DialoguesDocument.h"
#include "HtmlLabel.h"
#include "Messages.h"
#include "QrSigma.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace {

// The wording for one kind of document: window title, HTML heading, then the messages for a
// missing number and for one already used.
struct TTextesNumero {
    QString Titre;
    QString Entete;
    QString Obligatoire; // none: refused without a word
    QString Existe;
};

TTextesNumero Textes(const QString& TypeDF)
{
    // General duplicate message, for the kinds without their own. The map below is static, so it
    // is built on the first call with a copy of this text and later calls only search it.
    const QString existe = QStringLiteral("Le numéro que vous avez saisi existe déjà, veuillez vérifier votre saisie");
    static const std::map<QString, TTextesNumero> parType = {
        {QStringLiteral("DV"),
            {QStringLiteral("Saisie du numéro de devis"), QStringLiteral("Saisir le numéro <B>du devis</B><P align=\"center\"></P>"),
                QStringLiteral("Le numéro du devis est obligatoire, veuillez vérifier votre saisie"),
                QStringLiteral("Le numéro de devis identique existe déjà, veuillez vérifier votre saisie")}},
        {QStringLiteral("BC"),
            {QStringLiteral("Saisie du numéro de bon de commande"),
                QStringLiteral("Saisir le numéro <B>du bon de commande</B><P align=\"center\"></P>"),
                QStringLiteral("Le numéro du bon de commande est obligatoire, veuillez vérifier votre saisie"),
                QStringLiteral("Le N° du bon de commande existe déjà, veuillez vérifier votre saisie")}},
        {QStringLiteral("CF"),
            {QStringLiteral("Saisie du numéro de la commande fournisseur"),
                QStringLiteral("Saisir le numéro <B>de la commande fournisseur</B><P align=\"center\"></P>"),
                QStringLiteral("Le numéro du bon de commande fournisseur est obligatoire, veuillez vérifier votre saisie"),
                QStringLiteral("Le N° de la commande fournisseur existe déjà, veuillez vérifier votre saisie")}},
        {QStringLiteral("FA"),
            {QStringLiteral("Saisie du numéro de la facture"), QStringLiteral("Saisir le numéro <B>de la facture</B><P align=\"center\"></P>"),
                QStringLiteral("Le numéro de la facture est obligatoire, veuillez vérifier votre saisie"),
                QStringLiteral("Un numéro de facture identique existe déjà, veuillez vérifier votre saisie")}},
        {QStringLiteral("AC"),
            {QStringLiteral("Saisie du numéro de la facture d'acompte"),
                QStringLiteral("Saisir le numéro <B>de la facture d'acompte</B><P align=\"center\"></P>"),
                QStringLiteral("Le numéro de l'acompte est obligatoire, veuillez vérifier votre saisie"),
                QStringLiteral("Le N° de la facture d'acompte existe déjà, veuillez vérifier votre saisie")}},
        {QStringLiteral("AA"),
            {QStringLiteral("Saisie du numéro de l'avoir d'acompte"),
                QStringLiteral("Saisir le numéro <B>de l'avoir d'acompte</B><P align=\"center\"></P>"),
                QStringLiteral("Le numéro de l'avoir d'acompte est obligatoire, veuillez vérifier votre saisie"), existe}},
        {QStringLiteral("AV"),
            {QStringLiteral("Saisie du numéro de la facture d'avoir"),
                QStringLiteral("Saisir le numéro <B>de la facture d'avoir</B><P align=\"center\"></P>"),
                QStringLiteral("Le numéro de l'avoir est obligatoire, veuillez vérifier votre saisie"),
                QStringLiteral("Le numéro de facture d'avoir identique existe déjà, veuillez vérifier votre saisie")}},
        {QStringLiteral("CO"),
            {QStringLiteral("Saisie du numéro du contrat"), QStringLiteral("Saisir le numéro <B>de du contrat</B><P align=\"center\"></P>"), {},
                existe}},
    };
    // The entry is returned by copy, so a caller cannot alter the shared table.
    if (const auto trouve = parType.find(TypeDF); trouve != parType.end())
        return trouve->second;
    // A supplier reception has its own message for a missing number, and the design's texts.
    return {QStringLiteral("Saisir le N° de facture"), QStringLiteral("Saisir le nouveau <B>de facture</B><P align=\"center\"></P>"),
        TypeDF == QLatin1String("RT") ? QStringLiteral("Le numéro de la commande fournisseur est obligatoire, veuillez vérifier votre saisie")
                                      : QString(),
        existe};
}

} // namespace

bool NumeroDocumentExiste(const QString& TypeDF, const QString& Numero)
{
    TSQuery recherche;
    if (TypeDF == QLatin1String("AC")) {
        recherche.SetSQL(QStringLiteral("Select DF_NUM FROM FACTACT WHERE DF_NUM =:DF_NUM"));
    } else if (TypeDF == QLatin1String("CF")) {
        recherche.SetSQL(QStringLiteral("Select DF_NUM FROM FOU_BDC WHERE DF_NUM =:DF_NUM"));
    } else {
        // FACTDEV holds several kinds, so the type is part of the test: a number used by an "FA"
        // row is still free for a "DV".
        recherche.SetSQL(QStringLiteral("Select DF_NUM FROM FACTDEV WHERE DF_NUM =:DF_NUM AND DF_TYPE =:TYPE_DF"));
        recherche.ParamByName(QStringLiteral("TYPE_DF")).SetAsString(TypeDF);
    }
    // Bound once for the three statements, which all name this parameter. The number is searched
    // exactly as it was typed, spaces included.
    recherche.ParamByName(QStringLiteral("DF_NUM")).SetAsString(Numero);
    recherche.Open();
    return !recherche.IsEmpty();
}

void RefuserNumero(QLineEdit& Edit, const QString& Message)
{
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    Edit.setFocus(Qt::OtherFocusReason);
    // Abort() does not return, so the callers need no test or return after a refusal: their next
    // line runs only for an accepted number.
    Abort();
}

void ControlerSeparateursNumero(QLineEdit& Edit)
{
    if (Edit.text().contains(QLatin1Char('/')) || Edit.text().contains(QLatin1Char('\\')))
        RefuserNumero(Edit, QStringLiteral("La saisie des caractères '/' ou '\\' est interdite, veuillez modifier votre saisie"));
}

TFrmNumFact::TFrmNumFact(const QString& TypeDF, QWidget* parent)
    : QDialog(parent)
    , typeDF_(TypeDF)
{
    const TTextesNumero textes = Textes(TypeDF);
    setObjectName(QStringLiteral("FrmNumFact"));
    setWindowTitle(textes.Titre);
    // No title-bar buttons: the window ends through "Valider" or "Annuler".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    LblEntete = new HtmlLabel(this);
    LblEntete->setObjectName(QStringLiteral("LblEntete"));
    LblEntete->setAlignment(Qt::AlignCenter);
    LblEntete->SetHtml(textes.Entete);
    EdNumFact = new QLineEdit(this);
    EdNumFact->setObjectName(QStringLiteral("EdNumFact"));
    EdNumFact->setToolTip(QStringLiteral("Saisir le Numéro"));
    EdNumFact->setAlignment(Qt::AlignCenter);
    // The same length as DF_NUM has in the duplication list. The edit cuts pasted text at 15
    // characters too.
    EdNumFact->setMaxLength(15);
    BtnOk = BoutonVerre(this, QStringLiteral("BtnOk"), QStringLiteral("Valider"), RougeRepos, RougeSurvol,
        QStringLiteral("Valider la modification du N° de facture"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnOk);
    boutons->addWidget(BtnAnnuler);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LblEntete);
    colonne->addWidget(EdNumFact);
    colonne->addLayout(boutons);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmNumFact::BtnOkClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmNumFact::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The hint setting is read only when the general parameters exist; without them the dialog
    // still opens.
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdNumFact->setFocus(Qt::OtherFocusReason);
}

void TFrmNumFact::keyPressEvent(QKeyEvent* event)
{
    // Enter goes straight to the checks and stops here, because QDialog's own handling would press
    // the default button. The other keys keep that handling, so Esc still rejects the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnOkClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmNumFact::BtnOkClick()
{
    // The checks run inside ExecuterCommande because a refusal leaves this block through Abort();
    // the dialog then stays open with the typed text in place.
    ExecuterCommande([this] {
        const QString numero = EdNumFact->text();
        const TTextesNumero textes = Textes(typeDF_);
        // Trimming serves this test alone: three spaces are refused as a missing number, while "
        // 12" goes on with its leading space.
        if (numero.trimmed().isEmpty())
            RefuserNumero(*EdNumFact, textes.Obligatoire);
        // The blank test comes first, which spares a query for an empty number. A number that is
        // both already used and holds a "/" gets the duplicate message, as the separators are
        // checked last.
        if (NumeroDocumentExiste(typeDF_, numero))
            RefuserNumero(*EdNumFact, textes.Existe);
        ControlerSeparateursNumero(*EdNumFact);
        accept();
    });
}

bool SaisieNumFact(const QString& Type, QString& Numero)
{
    Numero.clear();
    TFrmNumFact fiche(Type);
    if (fiche.exec() != QDialog::Accepted)
        return false;
    // accept() only hides the dialog; fiche lives until the end of this function, so its edit can
    // still be read.
    Numero = fiche.EdNumFact->text();
    return true;
}
