/*
 * Lets the user work on the deposits of MdFactures_AC->QrFactureAC: attach one to the invoice
 * being entered, detach it, print it or open its entry screen. Two grids sit on that single query
 * and so share its current row; showEvent keeps visible the one that suits the VAT liability. The
 * command buttons go through Lancer, and both LierFacture and Detacher end in Rattacher, which
 * writes the deposit first and then corrects DF_ACOMPTE on the invoice header. While it lives, the
 * dialog is also registered as the data module's VueSelection. Both data modules must exist before
 * it is shown.
 */
#include "FSelAcompte.h"

#include "AcomptesFacture.h"
#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "DataSetModel.h"
#include "EvenementsCoupes.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "ImpressionAcompte.h"
#include "MFactures.h"
#include "Messages.h"
#include "MiseEnPageAcompte.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "SaisiesAcompte.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// The columns both grids end with.
const QStringList colonnesEtat = {QStringLiteral("DF_VALIDE"), QStringLiteral("DF_REGLEE"), QStringLiteral("DF_DATE_REGLEE"),
    QStringLiteral("DF_ANNULEE"), QStringLiteral("DF_AC_AV_ASS")};
// Titles are matched to colonnesEtat by position, so a column added, removed or moved there needs
// the same change here.
const QStringList titresEtat
    = {QStringLiteral("Valide"), QStringLiteral("Réglé"), QStringLiteral("le..."), QStringLiteral("Annulé"), QStringLiteral("Facture avoir")};

// A grid of the deposits: the columns before the state ones, then those.
TGrille* GrilleAcomptes(QWidget* Parent, const char* Nom, const QStringList& Colonnes, const QStringList& Titres, const QString& Bulle)
{
    TSQuery& acomptes = MdFactures_AC->QrFactureAC;
    // Each grid gets its own model, because the columns differ, but both models read the same
    // query. The model and the grid belong to Parent and are freed with it.
    auto* source = new DataSetModel(&acomptes, Parent);
    source->SetColumns(Colonnes + colonnesEtat, Titres + titresEtat);
    auto* grille = new TGrille(QString::fromLatin1(Nom), &acomptes, source, Parent);
    grille->setToolTip(Bulle);
    return grille;
}

QLabel* Libelle(QWidget* Parent, const char* Nom, const QString& Texte)
{
    auto* label = Nomme<QLabel>(Parent, Nom);
    label->setText(Texte);
    return label;
}

} // namespace

TFrmSelAcompte::TFrmSelAcompte(QWidget* parent)
    : QDialog(parent)
    , TVueParNoms(static_cast<QWidget&>(*this))
{
    setObjectName(QStringLiteral("FrmSelAcompte"));
    setWindowTitle(QStringLiteral("Sélectionner l'acompte"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmSelAcompte = this;
    TSQuery& acomptes = MdFactures_AC->QrFactureAC;
    // The three parts of the format serve positive, negative and zero amounts, so a deposit
    // without VAT shows a dash in that column rather than a zero.
    for (const char* montant : {"DF_MONTANT_HT", "DF_MONTANT_TVA"})
        FormaterChamp(Champ(acomptes, montant), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    FormaterDate(Champ(acomptes, "DF_DATE_REGLEE"));

    DbgAcompte = GrilleAcomptes(this, "DbgAcompte", {QStringLiteral("DF_NUM"), QStringLiteral("DF_MONTANT")},
        {QStringLiteral("N° Acompte"), QStringLiteral("Montant")}, QStringLiteral("Sélectionner la facture d'acompte à imprimer"));
    DbgAcompteTVA = GrilleAcomptes(this, "DbgAcompteTVA",
        {QStringLiteral("DF_NUM"), QStringLiteral("DF_MONTANT_HT"), QStringLiteral("DF_MONTANT_TVA"), QStringLiteral("DF_MONTANT")},
        {QStringLiteral("N° Acompte"), QStringLiteral("Montant HT"), QStringLiteral("Montant TVA"), QStringLiteral("Montant TTC")},
        QStringLiteral("Sélectionner la facture d'acompte"));
    Navigation = new TNavigation(&acomptes, this);

    const auto bouton = [this](const char* Nom, const QString& Libelle, const QString& Bulle, TColor Repos = GrisRepos, TColor Survol = GrisSurvol) {
        return BoutonVerre(this, QString::fromLatin1(Nom), Libelle, Repos, Survol, Bulle);
    };
    BtnImprimer = bouton("BtnImprimer", QStringLiteral("…"), QStringLiteral("Imprimer la facture d'acompte"), BleuRepos, BleuSurvol);
    LblImprimer = Libelle(this, "LblImprimer", QStringLiteral("Imprimer"));
    BtnLierFacture = bouton("BtnLierFacture", QStringLiteral("+"), QStringLiteral("Rattacher l'acompte sélectionné dans le tableau à la facture"));
    LblLierFacture = Libelle(this, "LblLierFacture", QStringLiteral("Lier facture"));
    BtnDetacher = bouton("BtnDetacher", QStringLiteral("−"), QStringLiteral("Détacher l'acompte sélectionné dans le tableau à la facture"));
    LblDetacher = Libelle(this, "LblDetacher", QStringLiteral("Détacher"));
    BtnSuivant = bouton("BtnSuivant", QStringLiteral("Suivant"), QStringLiteral("Passer à l'étape suivante"));
    // Hiding the button does not disable it: click() still works on a hidden button, and both the
    // Enter key and a double click on a row rely on that to reach Suivant.
    BtnSuivant->hide();
    BtnFermer = bouton("BtnFermer", QStringLiteral("Fermer"), QStringLiteral("Fermer la fenêtre"));

    connect(BtnLierFacture, &QPushButton::clicked, this, [this] { Lancer([this] { LierFacture(); }); });
    connect(BtnDetacher, &QPushButton::clicked, this, [this] { Lancer([this] { Detacher(); }); });
    connect(BtnSuivant, &QPushButton::clicked, this, [this] { Lancer([this] { Suivant(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { Lancer([this] { Imprimer(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
    for (TGrille* grille : {DbgAcompte, DbgAcompteTVA}) {
        connect(grille, &QTableView::doubleClicked, BtnSuivant, &QPushButton::click);
        connect(grille, &QTableView::clicked, this, &TFrmSelAcompte::MajBoutonsNavigation);
    }

    auto* commandes = new QHBoxLayout;
    // Only the first pair spells out its type; the following braces take theirs from it, so it
    // must stay explicit if the order changes.
    for (const auto& [b, l] :
        {std::pair<QPushButton*, QLabel*>{BtnImprimer, LblImprimer}, {BtnLierFacture, LblLierFacture}, {BtnDetacher, LblDetacher}}) {
        b->setFixedSize(32, 30);
        commandes->addWidget(b);
        commandes->addWidget(l);
        commandes->addSpacing(20);
    }
    commandes->addStretch();
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnSuivant);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(commandes);
    page->addWidget(DbgAcompte, 1);
    page->addWidget(DbgAcompteTVA, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {760, 380});

    // Registration comes last, once all the controls exist, so the data module cannot reach a
    // half-built view.
    MdFactures_AC->VueSelection = this;
}

TFrmSelAcompte::~TFrmSelAcompte()
{
    // The data module may already be gone when the dialog is destroyed, hence the null test. The
    // comparison leaves in place a view registered since by another dialog.
    if (MdFactures_AC && MdFactures_AC->VueSelection == this)
        MdFactures_AC->VueSelection = nullptr;
    if (FrmSelAcompte == this)
        FrmSelAcompte = nullptr;
}

void TFrmSelAcompte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    MajBoutonsNavigation();
    TSQuery& acomptes = MdFactures_AC->QrFactureAC;
    // This handler is called directly, with no cancel before it; Rattacher does the same after a
    // write, whether it succeeded or failed.
    MdFactures_AC->QrFactureACAfterCancel(acomptes);
    // With VAT the grid shown splits the amount into net, tax and total; without it the total
    // alone is shown. The choice is made on each showing, not in the constructor.
    const bool tva = MdFactures->AssujettiALaDate();
    DbgAcompteTVA->setVisible(tva);
    DbgAcompte->setVisible(!tva);
    (tva ? DbgAcompteTVA : DbgAcompte)->setFocus();
}

void TFrmSelAcompte::keyPressEvent(QKeyEvent* event)
{
    // Both Enter keys are caught before QDialog sees them, since it would press its default button
    // instead. The return keeps one key press from triggering two actions.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnSuivant->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmSelAcompte::Lancer(const std::function<void()>& Commande)
{
    ExecuterCommande(Commande, MdFactures_AC->QrFactureAC, {QStringLiteral("DF_NUM")});
}

void TFrmSelAcompte::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
    const TSQuery& acomptes = MdFactures_AC->QrFactureAC;
    // Liability is asked of the invoice module and not worked out from the row's date, unlike in
    // the print dialog; from one row to another the answer does not depend on the deposit.
    const bool imprimer = acomptes.Active() && !acomptes.IsEmpty() && AcompteImprimable(MdFactures->AssujettiALaDate());
    BtnImprimer->setEnabled(imprimer);
    LblImprimer->setEnabled(imprimer);
}

void TFrmSelAcompte::Imprimer()
{
    const TSQuery& acomptes = MdFactures_AC->QrFactureAC;
    if (!acomptes.Active() || acomptes.IsEmpty())
        return;
    // The invoice being entered is the header; the mail box is not acted upon here.
    ImprimerAcompte({Champ(acomptes, "DF_NUM").AsString(), Champ(acomptes, "DF_REGLEE").AsString() == oui, MdFactures->AssujettiALaDate(),
        &MdFactures->TblFactures, false});
}

// Sens is -1 to attach and 1 to detach, because DF_ACOMPTE carries attached deposits as a negative
// sum. With -200 on the header, attaching a deposit of 300 gives -500, and detaching it brings
// back -200.
void TFrmSelAcompte::Rattacher(const QString& Facture, int Sens)
{
    TSQuery& acompte = MdFactures_AC->QrFactureAC;
    // The amount is read before the write, so the header correction does not depend on which row
    // is current once the post and the handler have run.
    const double montant = Champ(acompte, "DF_MONTANT").AsFloat();
    try {
        acompte.Edit();
        Champ(acompte, "DF_FACT_ASS").SetAsString(Facture);
        acompte.Post();
    } catch (...) {
        // A deposit that did not land is left as stored, with nothing pending for a later write.
        if (acompte.State() != dsBrowse)
            acompte.Cancel();
        else
            acompte.RevertRecord();
        MdFactures_AC->QrFactureACAfterCancel(acompte);
        // Rethrowing leaves the method before the header is touched, so a deposit whose write
        // failed does not change the invoice's total.
        throw;
    }
    MdFactures_AC->QrFactureACAfterCancel(acompte);

    TSQuery& entete = MdFactures->TblFactures;
    // The header is not posted here: the new total stays in the record being edited until the
    // invoice itself is saved.
    MettreEnEdition(entete);
    // The guard is a named local so that it lasts through the assignment below; a temporary would
    // already be gone by then.
    const TValidateursCoupes coupe(entete, {"DF_ACOMPTE"});
    Champ(entete, "DF_ACOMPTE").SetAsFloat(Champ(entete, "DF_ACOMPTE").AsFloat() + Sens * montant);
}

void TFrmSelAcompte::LierFacture()
{
    if (!MessageDlgInfoAsk(QStringLiteral("Confirmez-vous le rattachement de la facture d'acompte à votre facture ?")))
        return;
    // The link is the invoice's number copied into the deposit's DF_FACT_ASS, so the header must
    // already carry its number at this point.
    Rattacher(Champ(MdFactures->TblFactures, "DF_NUM").AsString(), -1);
}

void TFrmSelAcompte::Detacher()
{
    if (!MessageDlgInfoAsk(QStringLiteral("Confirmez-vous le détachement de la facture d'acompte à votre facture ?")))
        return;
    // Detaching does not empty DF_FACT_ASS but puts NumTempo in it, so code looking for unattached
    // deposits cannot rely on a blank field.
    Rattacher(NumTempo, 1);
}

void TFrmSelAcompte::Suivant()
{
    const TSQuery& acompte = MdFactures_AC->QrFactureAC;
    if (!acompte.Active() || acompte.IsEmpty())
        return;
    // The paid state is kept in the member before the entry screen opens, and the same value is
    // passed to it, so both agree even if the current row changes afterwards.
    AcompteRegle = Champ(acompte, "DF_REGLEE").AsString() == oui;
    SaisirAcompte(TEcranAcompte::AC, TOuvreurAcompte::Selecteur, false, AcompteRegle);
}

void SelectionnerAcompte()
{
    // MdFactures_AC must be in place before this call, because the dialog's constructor uses its
    // query straight away.
    CreerFicheSelect(FrmSelAcompte);
}
