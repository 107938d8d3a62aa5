/*
 * Lists the credit notes on deposits, type "AA", and prints, renumbers, refunds or deletes the
 * current one. The rows come from Module->TblFactureAA, which FiltrerAvoirsAcompte opens with the
 * texts of the three search boxes. Each command and each search goes through Lancer, which
 * recomputes the buttons afterwards. The commands check the state of the credit note again
 * themselves, because an enabled button does not mean that the command will go through. Printing
 * and refunding first load the credit note into MdBaseFactDev->QrFacture, a query shared with
 * other code.
 */
#include "FFactures_AA.h"

#include "BoutonVerre.h"
#include "CouleursEtats.h"
#include "ConditionsRecherche.h"
#include "ControlesRecherche.h"
#include "DataSetModel.h"
#include "DialoguesDocument.h"
#include "DispositionListe.h"
#include "EtatReglement.h"
#include "FFactures.h"
#include "Globales.h"
#include "Grille.h"
#include "ImpressionAcompte.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Messages.h"
#include "MiseEnPageAcompte.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "RafraichissementPrincipal.h"
#include "RechercheNumero.h"
#include "TailleEcran.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// Same order as the fields given to SetColumns. ColAnnulee must stay last, since
// DisposerColonnesAvoirsAcompte takes the number of columns from it.
enum Colonne { ColAvoir, ColAcompte, ColClient, ColRaisoc, ColTVA, ColMontant, ColValide, ColReglee, ColDateReglee, ColAnnulee };

const QString DF_NUM = QStringLiteral("DF_NUM");
const QString DF_TYPE = QStringLiteral("DF_TYPE");

QPushButton* BoutonIcone(QWidget* Parent, const char* Nom, QStyle::StandardPixmap Icone, const QString& Bulle)
{
    auto* bouton = new QPushButton(Parent);
    bouton->setObjectName(QString::fromLatin1(Nom));
    bouton->setIcon(Parent->style()->standardIcon(Icone));
    bouton->setToolTip(Bulle);
    bouton->setFixedSize(30, 30);
    // Keeps Enter typed in a search box from pressing one of the icon buttons, as Qt makes push
    // buttons in a dialog auto-default.
    bouton->setAutoDefault(false);
    return bouton;
}

QLabel* Libelle(QWidget* Parent, const char* Nom, const QString& Texte)
{
    auto* label = new QLabel(Texte, Parent);
    label->setObjectName(QString::fromLatin1(Nom));
    return label;
}

QLineEdit* Recherche(QWidget* Parent, const char* Nom, int Longueur, const QString& Bulle)
{
    QLineEdit* edit = BoiteRecherche(Parent, QString::fromLatin1(Nom), Longueur);
    edit->setToolTip(Bulle);
    return edit;
}

} // namespace

// Builds the window without reading the list, which waits for the first show. The module is given
// a pointer to this window, taken back by the destructor.
TFrmFactures_AA::TFrmFactures_AA(QWidget* parent)
    : QDialog(parent)
    , Module(MdFactures_AA, this)
    , ModuleFactures(MdFactures, this)
{
    setObjectName(QStringLiteral("FrmFactures_AA"));
    setWindowTitle(QStringLiteral("Liste des avoirs d'acompte"));
    // Closing destroys the window, so it has to be created with new and must not be used after it
    // is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmFactures_AA = this;
    Module->Vue = this;
    DonneesModifiees = false;
    TSQuery& avoirs = Module->TblFactureAA;

    auto* source = new DataSetModel(&avoirs, this);
    source->SetColumns({DF_NUM, QStringLiteral("AC"), QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_MONTANT_TVA"),
                           QStringLiteral("DF_MONTANT"), QStringLiteral("DF_VALIDE"), QStringLiteral("DF_REGLEE"), QStringLiteral("DF_DATE_REGLEE"),
                           QStringLiteral("DF_ANNULEE")},
        {QStringLiteral("N° Avoir"), QStringLiteral("N° Acompte"), QStringLiteral("Client"), QStringLiteral("Raison Sociale"), QStringLiteral("TVA"),
            QStringLiteral("Montant"), QStringLiteral("Validé"), QStringLiteral("Réglé"), QStringLiteral("Le..."), QStringLiteral("Annulé")});
    // A refunded credit note in the text colour, a validated one in green, a draft in pink; a
    // cancelled one struck out in blue.
    auto* modele = new TCouleursEtats(avoirs, QColor(0, 194, 242), TCouleursEtats::ParEtat(QColor(204, 219, 70), QColor(231, 18, 142)), this);
    modele->setSourceModel(source);
    // The grid shows the colouring model, which itself reads the source model; both sit on the
    // same query as the navigator, so they share one current row.
    DbgAcompte = new TGrille(QStringLiteral("DbgAcompte"), &avoirs, modele, this);
    Navigation = new TNavigation(&avoirs, this);

    EdRechNum = Recherche(this, "EdRechNum", 15, QStringLiteral("Saisir le code ou une partie du n° d'avoir recherché"));
    EdRechAcpt = Recherche(this, "EdRechAcpt", 15, QStringLiteral("Saisir le code ou une partie du n° d'acompte recherché"));
    EdRechClient = Recherche(this, "EdRechClient", 7, QStringLiteral("Saisir le code ou une partie du n° de client recherché"));

    BtnImprimer = BoutonIcone(this, "BtnImprimer", QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprimer le document"));
    LblImprimer = Libelle(this, "LblImprimer", QStringLiteral("Imprimer"));
    BtnEncaisser = BoutonIcone(this, "BtnEncaisser", QStyle::SP_DialogApplyButton, QStringLiteral("Rembourser l'avoir d'acompte"));
    LblRembourser = Libelle(this, "LblRembourser", QStringLiteral("Marquer Remboursé"));
    BtnSupprimer = BoutonIcone(this, "BtnSupprimer", QStyle::SP_TrashIcon, QStringLiteral("Supprimer"));
    LblSupprimer = Libelle(this, "LblSupprimer", QStringLiteral("Supprimer"));
    BtnModifierNumFact = BoutonVerre(this, QStringLiteral("BtnModifierNumFact"), QStringLiteral("Modifier Numéro"), GrisRepos, GrisSurvol,
        QStringLiteral("Modifier le code de l'avoir sélectionné dans le tableau"));
    BtnQuitter
        = BoutonVerre(this, QStringLiteral("BtnQuitter"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    // The button and Ctrl+Delete both trigger this action. Disabling it therefore stops the
    // shortcut too, which disabling the button alone would not do.
    ActSupprimer = new QAction(QStringLiteral("Supprimer"), this);
    ActSupprimer->setObjectName(QStringLiteral("ActSupprimer"));
    ActSupprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    addAction(ActSupprimer);
    connect(BtnSupprimer, &QPushButton::clicked, ActSupprimer, &QAction::trigger);
    connect(ActSupprimer, &QAction::triggered, this, [this] { Lancer([this] { Supprimer(); }); });
    connect(BtnModifierNumFact, &QPushButton::clicked, this, [this] { Lancer([this] { ModifierNumero(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { Lancer([this] { Imprimer(); }); });
    connect(BtnEncaisser, &QPushButton::clicked, this, [this] { Lancer([this] { Rembourser(); }); });
    connect(BtnQuitter, &QPushButton::clicked, this, &QDialog::reject);
    // The list is read again at each character typed or erased.
    for (QLineEdit* edit : {EdRechNum, EdRechAcpt, EdRechClient})
        connect(edit, &QLineEdit::textChanged, this, [this] { Lancer([this] { FiltrerAvoirsAcompte(); }); });
    connect(DbgAcompte, &QTableView::clicked, this, &TFrmFactures_AA::MajBoutonsNavigation);
    // Dragging a column border resizes the search boxes with it.
    connect(DbgAcompte->horizontalHeader(), &QHeaderView::sectionResized, this, &TFrmFactures_AA::AlignerRecherches);

    auto* commandes = new QHBoxLayout;
    for (const auto& [bouton, libelle] :
        {std::pair<QPushButton*, QLabel*>{BtnImprimer, LblImprimer}, {BtnEncaisser, LblRembourser}, {BtnSupprimer, LblSupprimer}}) {
        commandes->addWidget(bouton);
        commandes->addWidget(libelle);
        commandes->addSpacing(20);
    }
    commandes->addStretch();
    auto* page = new QVBoxLayout(this);
    page->addLayout(commandes);
    page->addLayout(LigneRecherches(*DbgAcompte, {EdRechNum, EdRechAcpt, EdRechClient}));
    page->addLayout(GrilleEtBoutons(DbgAcompte, {BtnModifierNumFact}, BtnQuitter), 1);
    page->addWidget(Navigation);
    TaillerFenetre(*this, {900, 560});

    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// The module must not keep a pointer to a destroyed window. The global pointer is cleared only if
// it still designates this one, so that a window opened since does not lose its own.
TFrmFactures_AA::~TFrmFactures_AA()
{
    Module->Vue = nullptr;
    if (FrmFactures_AA == this)
        FrmFactures_AA = nullptr;
}

// The Fermer button, Escape and the window's close box all end here, so the main window is
// refreshed whichever way the list is left.
void TFrmFactures_AA::done(int Resultat)
{
    QDialog::done(Resultat);
    RafraichirPrincipaleApresModification();
}

void TFrmFactures_AA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show that finds the query closed reads the list and lays out the columns; a later one
    // keeps the rows and the widths the user has set.
    if (Module->TblFactureAA.Active())
        return;
    Lancer([this] { FiltrerAvoirsAcompte(); });
    // The grid has its columns once the list is read.
    DisposerColonnesAvoirsAcompte();
}

// The buttons are recomputed after the command because it may have changed, removed or replaced
// the current row. The two fields passed are the key of a row: number and type.
void TFrmFactures_AA::Lancer(const std::function<void()>& Commande)
{
    ExecuterCommande(Commande, Module->TblFactureAA, {DF_NUM, DF_TYPE});
    MajBoutons();
}

void TFrmFactures_AA::DisposerColonnesAvoirsAcompte()
{
    DimensionnerRechercheNumero(*DbgAcompte, ColAvoir, *EdRechNum, Prefixe ? Prefixe->WLgNumFactAA() : 0);
    DimensionnerRechercheNumero(*DbgAcompte, ColAcompte, *EdRechAcpt, Prefixe ? Prefixe->WLgNumFactD() : 0);
    // The number columns keep the width just given them as they are read again; the cancelled box
    // only colours the rows.
    QList<int> largeurs(ColAnnulee + 1, TGrille::AuContenu);
    // Widths are stored by column index, 10 entries for columns 0 to 9. Those not set here keep
    // AuContenu, and the number columns must be sized before they are read back.
    largeurs[ColAvoir] = DbgAcompte->columnWidth(ColAvoir);
    largeurs[ColAcompte] = DbgAcompte->columnWidth(ColAcompte);
    largeurs[ColAnnulee] = 0;
    DbgAcompte->DimensionnerColonnes(largeurs);
    // Comes last, as the search boxes copy the final widths of the first three columns.
    AlignerRecherches();
}

void TFrmFactures_AA::AlignerRecherches()
{
    EdRechNum->setFixedWidth(DbgAcompte->columnWidth(ColAvoir));
    EdRechAcpt->setFixedWidth(DbgAcompte->columnWidth(ColAcompte));
    EdRechClient->setFixedWidth(DbgAcompte->columnWidth(ColClient));
}

// The three texts are gathered into one set of conditions, so changing one box keeps the filter of
// the other two.
void TFrmFactures_AA::FiltrerAvoirsAcompte()
{
    TConditionsRecherche conditions;
    conditions.Contient(DF_NUM, QStringLiteral("NUM"), EdRechNum->text(), true);
    conditions.Contient(QStringLiteral("AC"), QStringLiteral("ACOMPTE"), EdRechAcpt->text(), true);
    conditions.Contient(QStringLiteral("CLI_CODE"), QStringLiteral("CLIENT"), EdRechClient->text(), true);
    Module->OuvrirAvoirs(conditions);
}

void TFrmFactures_AA::MajBoutons()
{
    MajBoutonsNavigation();
    ActiverBoutons();
}

void TFrmFactures_AA::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

// With no row everything is off, and a draft allows deletion, renumbering and refund. Once
// validated, deletion needs DF_REGLEE to be exactly "no", while renumbering and refund only need
// it not to be "yes": any third value turns deletion off and leaves refund on. A validated note
// neither refunded nor cancelled keeps all three enabled, and Supprimer and ModifierNumero then
// answer with a message.
void TFrmFactures_AA::ActiverBoutons()
{
    const TSQuery& avoirs = Module->TblFactureAA;
    const bool vide = !avoirs.Active() || avoirs.IsEmpty();
    // Gives an empty text when there is no row, so the test on DF_VALIDE below fails without
    // reading a field.
    const auto etat = [&](const char* Nom) { return vide ? QString() : Champ(avoirs, Nom).AsString(); };
    bool supprimer = !vide, numero = !vide, rembourser = !vide;
    if (etat("DF_VALIDE") == oui) {
        // A refunded credit note is kept as it is; a cancelled one keeps its number.
        supprimer = etat("DF_REGLEE") == non;
        numero = rembourser = etat("DF_REGLEE") != oui && etat("DF_ANNULEE") != oui;
    }
    BtnSupprimer->setEnabled(supprimer);
    LblSupprimer->setEnabled(supprimer);
    ActSupprimer->setEnabled(supprimer);
    BtnModifierNumFact->setEnabled(numero);
    // Whether it can be printed depends on the VAT status on the credit note's own date, not
    // today's. The test on vide comes first because there is no date to read without a row.
    const bool imprimer = !vide && AvoirAcompteImprimable(AssujettiAuJour(Champ(avoirs, "DF_DATE").AsDateTime().date()));
    BtnImprimer->setEnabled(imprimer);
    LblImprimer->setEnabled(imprimer);
    BtnEncaisser->setEnabled(rembourser);
    LblRembourser->setEnabled(rembourser);
}

// Prints the current credit note and, if asked, mails it as a PDF. Giving up the print choice, or
// having no paper layout for the VAT status, ends the command before anything is output.
void TFrmFactures_AA::Imprimer()
{
    const TSQuery& avoirs = Module->TblFactureAA;
    if (!avoirs.Active() || avoirs.IsEmpty())
        return;
    const QString numero = Champ(avoirs, "DF_NUM").AsString();
    const QString client = Champ(avoirs, "CLI_CODE").AsString();
    // The credit note and its customer are loaded before any layout is created.
    Rouvrir(MdBaseFactDev->QrFacture, {{"DF_NUM", numero}, {"DF_TYPE", QStringLiteral("AA")}});
    Rouvrir(Module->QrClient, {{"CLI_CODE", client}});
    const std::optional<TChoixImpressionAcompte> choix = ChoisirImpressionAcompte(Champ(avoirs, "DF_REGLEE").AsString() == oui);
    if (!choix)
        return;
    const bool tva = AssujettiAuJour(Champ(avoirs, "DF_DATE").AsDateTime().date());
    const TMiseEnPageAvoirAcompte papier = ChoixMiseEnPageAvoirAcompte(tva, TSortieEdition::Papier);
    if (!papier)
        return;
    // Asked once and used for both the paper and the PDF edition, so the two carry the same
    // options.
    const TChoixEdition demande = DemanderChoixAvoirAcompte(*Module);
    // Declared outside the block because the edition must outlive it: the block limits the
    // TSablier to the creation, and it is gone before the output starts.
    std::unique_ptr<TEditionAcompte> edition;
    {
        const TSablier sablier;
        edition = papier.Creer(*Module, choix->NoirEtBlanc, demande);
    }
    SortirEdition(*edition, choix->Mode);
    // The PDF is a second edition with its own layout, and takes black and white from the print
    // settings and not from the choice made for paper. Without a PDF layout the command stops
    // here, after the paper output.
    const TMiseEnPageAvoirAcompte pdf = ChoixMiseEnPageAvoirAcompte(tva, TSortieEdition::PDF);
    if (!choix->ParMail || !pdf)
        return;
    const std::unique_ptr<TEditionAcompte> fichier = pdf.Creer(*Module, ParamImp->WPDFNoirEtBlanc(), demande);
    EnvoyerEdition(QStringLiteral("AA"), numero, *fichier,
        QStringLiteral("[") + Entreprise->WEntRaisoc() + QStringLiteral("] - Avoir d'acompte N°") + numero,
        AdressesContacts(Module->QrClientMail, client));
}

// Only a draft can be renumbered, and only while the fiscal year is open. The list is read again
// only if the number was really changed.
void TFrmFactures_AA::ModifierNumero()
{
    if (!TFrmFactures::ExerciceOuvert())
        return;
    const TSQuery& avoirs = Module->TblFactureAA;
    if (avoirs.IsEmpty())
        return;
    if (Champ(avoirs, "DF_VALIDE").AsString() == oui) {
        MessageDlgErreur(QStringLiteral("Vous ne pouvez pas modifier le numéro d'un avoir d'acompte validé"));
        return;
    }
    if (ModifNumFact(QStringLiteral("AA"), Champ(avoirs, "DF_NUM").AsString()))
        Refreshe(Module->TblFactureAA, {DF_NUM, DF_TYPE});
}

// Refunds the current credit note in a strict order: open fiscal year, refund still allowed, note
// loaded, draft validated, then the payment window. Each step that fails or is declined ends the
// command before that window opens.
void TFrmFactures_AA::Rembourser()
{
    if (!TFrmFactures::ExerciceOuvert())
        return;
    TSQuery& avoirs = Module->TblFactureAA;
    if (avoirs.IsEmpty())
        return;
    const QString numero = Champ(avoirs, "DF_NUM").AsString();
    // The list may show the credit note as it was before another workstation refunded it.
    if (!TEtatReglement().Autoriser(QStringLiteral("AA"), numero)) {
        Refreshe(avoirs, {DF_NUM});
        return;
    }
    // Copied before the validation below, which can change the row they come from.
    const QString client = Champ(avoirs, "CLI_CODE").AsString();
    const QString nom = Champ(avoirs, "CLI_RAISOC").AsString();
    TSQuery& avoir = MdBaseFactDev->QrFacture;
    Rouvrir(avoir, {{"DF_NUM", numero}, {"DF_TYPE", QStringLiteral("AA")}});
    if (Champ(avoirs, "DF_VALIDE").AsString() != oui) {
        if (!MessageDlgInfoAsk(QStringLiteral("L'avoir est toujours à l'état \"brouillon\", vous devez le valider avant de générer le "
                                              "remboursement de l'avoir"),
                QStringLiteral("Voulez vous valider l'avoir ?")))
            return;
        // A refunded draft would stay open to a second refund: it is validated first, numbered
        // and posted as every credit note on a deposit.
        const QString nouveau = Module->ValiderAvoir(numero, SelectDateValidation(QStringLiteral("AA")));
        if (nouveau.isEmpty())
            return;
        // Validation gives the credit note its number, so the query loaded with the draft's number
        // has to be opened again under the new one.
        Rouvrir(avoir, {{"DF_NUM", nouveau}, {"DF_TYPE", QStringLiteral("AA")}});
    }
    // The call carries the type and the customer but not the number: the credit note concerned is
    // the one just loaded into QrFacture.
    ModuleFactures->OuvrirEncaissement(QStringLiteral("AA"), client, nom, QString());
    Refreshe(avoirs, {DF_NUM});
}

// Deletes the current draft, while the fiscal year is open. The confirmation is asked only if the
// settings require it.
void TFrmFactures_AA::Supprimer()
{
    if (!TFrmFactures::ExerciceOuvert())
        return;
    TSQuery& avoirs = Module->TblFactureAA;
    if (avoirs.IsEmpty())
        return;
    // A validated credit note is numbered and posted: the user is not asked about what cannot be.
    if (Champ(avoirs, "DF_VALIDE").AsString() == oui) {
        MessageDlgErreur(QStringLiteral("Vous ne pouvez pas supprimer un avoir d'acompte validé"));
        return;
    }
    if (ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir supprimer cet avoir ?")))
        return;
    // SuppAvoir can still refuse after the user has confirmed; the list is then left as it is,
    // since nothing was deleted.
    if (!MdBaseFactDev->SuppAvoir(Champ(avoirs, "DF_NUM").AsString())) {
        MessageDlgErreur(QStringLiteral("La suppression de l'avoir est impossible, un paiement partiel a été réalisé sur ce dernier"));
        return;
    }
    Refreshe(avoirs, {DF_NUM});
}
