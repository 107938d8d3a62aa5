/*
 * Replaces the number of an existing document with one typed by the user. ModifNumFact shows the
 * dialog modally, and both the button and Enter lead to BtnOuiClick, which checks the new number,
 * runs the renumbering procedure in a transaction and closes the window. The kind of document
 * selects the texts and decides whether the number must contain a dash. A refusal leaves the
 * window open with the old number still in force.
 */
#include "FModNumFact.h"

#include "BoutonVerre.h"
#include "DeclarationModule.h"
#include "DialoguesDocument.h"
#include "FNumFact.h"
#include "HtmlLabel.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

// The window caption and the header of the kind; the design's own for a kind without its texts.
std::pair<QString, QString> Textes(const QString& TypeDF)
{
    // Kinds are compared exactly, one after the other. Kinds handled elsewhere here, such as "CF"
    // and "CO", have no entry and take the general texts at the end.
    if (TypeDF == QLatin1String("DV"))
        return {
            QStringLiteral("Modification du numéro de devis"), QStringLiteral("Saisir le nouveau <B> numéro de devis </B><P align=\"center\"></P>")};
    if (TypeDF == QLatin1String("BC"))
        return {QStringLiteral("Modification du numéro de bon de commande"),
            QStringLiteral("Saisir le nouveau <B> numéro de devis </B><P align=\"center\"></P>")};
    if (TypeDF == QLatin1String("FA"))
        return {QStringLiteral("Modification du numéro de facture"),
            QStringLiteral("Saisir le nouveau <B> numéro de facture </B><P align=\"center\"></P>")};
    if (TypeDF == QLatin1String("AC"))
        return {QStringLiteral("Modification du numéro de l'acompte"),
            QStringLiteral("Saisir le nouveau <B> numéro de l'acompte</B><P align=\"center\"></P>")};
    if (TypeDF == QLatin1String("AA"))
        return {QStringLiteral("Modification du numéro de l'avoir d'acompte"),
            QStringLiteral("Saisir le nouveau <B> numéro de l'avoir d'acompte</B><P align=\"center\"></P>")};
    if (TypeDF == QLatin1String("AV"))
        return {QStringLiteral("Modification du numéro de l'avoir"),
            QStringLiteral("Saisir le nouveau <B> numéro de l'avoir </B><P align=\"center\"></P>")};
    return {QStringLiteral("Modification numéro de devis/facture/avoir"),
        QStringLiteral("Saisir le nouveau <B> code article / produit / prestation</B><P align=\"center\"></P>")};
}

// Two kinds have a message of their own and the rest share the last one, so a new kind works
// without being added here.
QString MessageExiste(const QString& TypeDF)
{
    if (TypeDF == QLatin1String("AC"))
        return QStringLiteral("Le numéro de l'acompte que vous avez saisi existe déjà, veuillez vérifier votre saisie");
    if (TypeDF == QLatin1String("CF"))
        return QStringLiteral("Le numéro du bon de commande fournisseur que vous avez saisi existe déjà, veuillez vérifier votre saisie");
    return QStringLiteral("Le numéro que vous avez saisi existe déjà, veuillez vérifier votre saisie");
}

// A kind numbered by hand takes any number; the others put the increment after a dash. A contract
// always follows the rule.
bool NumeroLibre(const QString& TypeDF)
{
    // "CO" is ruled out first, so its numbering setting is not even consulted. For another kind
    // the answer is that of NumerotationManuelle.
    return TypeDF != QLatin1String("CO") && NumerotationManuelle(TypeDF);
}

// The start of the success message, with its closing space because the old number follows
// directly. For a kind without a prefix the message begins with the number itself: "A-12 a été
// remplacé par le numéro A-13".
QString PrefixeInformation(const QString& TypeDF)
{
    if (TypeDF == QLatin1String("DV"))
        return QStringLiteral("Le numéro de devis ");
    if (TypeDF == QLatin1String("FA"))
        return QStringLiteral("Le numéro de facture ");
    if (TypeDF == QLatin1String("AV"))
        return QStringLiteral("Le numéro d'avoir ");
    return {};
}

} // namespace

TFrmModNumFact::TFrmModNumFact(const QString& TypeDF, const QString& AncienNumero, QWidget* parent)
    : QDialog(parent)
    , typeDF_(TypeDF)
    , ancienNumero_(AncienNumero)
{
    const auto [titre, entete] = Textes(TypeDF);
    setObjectName(QStringLiteral("FrmModNumFact"));
    setWindowTitle(titre);

    LblEntete = new HtmlLabel(this);
    LblEntete->setObjectName(QStringLiteral("LblEntete"));
    LblEntete->setAlignment(Qt::AlignCenter);
    LblEntete->SetHtml(entete);
    EdAncCode = new QLineEdit(AncienNumero, this);
    EdAncCode->setObjectName(QStringLiteral("EdAncCode"));
    // Shown for reference only. The procedure receives ancienNumero_ and not the content of this
    // box.
    EdAncCode->setReadOnly(true);
    EdAncCode->setFocusPolicy(Qt::NoFocus);
    EdNumFact = new QLineEdit(this);
    EdNumFact->setObjectName(QStringLiteral("EdNumFact"));
    // Longer input is cut off while typing, so the checks see at most 15 characters.
    EdNumFact->setMaxLength(15);
    BtnOui = BoutonVerre(this, QStringLiteral("BtnOui"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider votre saisie"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));

    auto* grille = new QGridLayout(this);
    grille->addWidget(LblEntete, 0, 0, 1, 2);
    grille->addWidget(new QLabel(QStringLiteral("Numéro actuel"), this), 1, 0);
    grille->addWidget(EdAncCode, 1, 1);
    grille->addWidget(new QLabel(QStringLiteral("Nouveau numéro"), this), 2, 0);
    grille->addWidget(EdNumFact, 2, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnOui);
    boutons->addWidget(BtnAnnuler);
    grille->addLayout(boutons, 3, 0, 1, 2);
    connect(BtnOui, &QPushButton::clicked, this, &TFrmModNumFact::BtnOuiClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmModNumFact::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdNumFact->setFocus(Qt::OtherFocusReason);
}

void TFrmModNumFact::keyPressEvent(QKeyEvent* event)
{
    // Covers the main Enter key and the one on the keypad. Other keys go to QDialog, which is how
    // Escape still cancels.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnOuiClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmModNumFact::BtnOuiClick()
{
    // The checks run from the cheapest to the strictest, and all of them before the transaction
    // opens. No return follows a refusal, so RefuserNumero has to leave the command itself; if it
    // came back, the procedure would run on a refused number.
    ExecuterCommande([this] {
        const QString nouveau = EdNumFact->text();
        // Blanks alone count as no number, and stopping here spares the search for an existing
        // document.
        if (nouveau.trimmed().isEmpty())
            RefuserNumero(*EdNumFact, QStringLiteral("Le nouveau numéro est <B> obigatoire </B>, veuillez vérifier votre saisie"));
        if (NumeroDocumentExiste(typeDF_, nouveau))
            RefuserNumero(*EdNumFact, MessageExiste(typeDF_));
        ControlerSeparateursNumero(*EdNumFact);
        // For a kind that follows the rule, "125" is refused and "FA-125" goes on; for a kind
        // numbered by hand both are accepted.
        if (!NumeroLibre(typeDF_) && !nouveau.contains(QLatin1Char('-')))
            RefuserNumero(*EdNumFact,
                QStringLiteral("Lors du changement du numéro, vous devez positionner un tiret \"-\" avant le numéro d'incrément de la facture, "
                               "veuillez vérifier votre saisie"));
        // Opened only now so that no transaction is held while an error box waits for the user.
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        // The kind goes along with both numbers, so the procedure knows which sort of document is
        // meant. If the call throws, the commit, the message and accept() are all skipped and the
        // dialog stays open.
        ExecuterProcedure(MdBaseFactDev->SpModNumFact, {{"ANC_NUM_FACT", ancienNumero_}, {"NEW_NUM_FACT", nouveau}, {"DF_TYPE", typeDF_}});
        // Committed before the message for the same reason: the box may stay open for long, and it
        // announces a change that is already stored.
        transaction.Commit();
        MessageDlgInfo(PrefixeInformation(typeDF_) + ancienNumero_ + QStringLiteral(" a été remplacé par le numéro ") + nouveau);
        accept();
    });
}

bool ModifNumFact(const QString& Type, const QString& Numero)
{
    TFrmModNumFact fiche(Type, Numero);
    // True means that the change has been committed, because accept() is the last step of the
    // command. The new number is not handed back, so a caller that needs it has to read it again.
    return fiche.exec() == QDialog::Accepted;
}
