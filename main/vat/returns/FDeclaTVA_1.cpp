/*
 * Runs the window that lists the VAT declarations, shows the heading figures of the current one
 * and starts the actions its status allows. Moving to a row leads to EnteteCourante: an open
 * period is recalculated, a declared one is read from its stored record, under either the CA3 or
 * the CA12 regime. ActualiserDeclarations is the full reload, run at the first show and after
 * payments, refund requests and forcing; it raises actualisation_ while the list reopens so that
 * row events do not recompute. The hidden state of the two panels tells the other methods which
 * tab is in use.
 */
#include "FDeclaTVA_1.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "DeclarationModule.h"
#include "EtatsDeclaTVA.h"
#include "EvenementsCoupes.h"
#include "FDeclaTVACA3_Forcer.h"
#include "FPaiementTVA.h"
#include "FSelDateDdeRbt.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Grille.h"
#include "MDeclaTVA.h"
#include "MDeclaTVACA12.h"
#include "Messages.h"
#include "MouvementsDeclaTVA.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "PreparationDeclaTVA.h"
#include "RafraichissementPrincipal.h"
#include "RegistreFenetres.h"
#include "TailleEcran.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// Nom may be null for captions that are never looked up; they then keep an empty object name.
QLabel* Libelle(QWidget* Parent, const char* Nom, const QString& Texte = {})
{
    auto* l = new QLabel(Texte, Parent);
    if (Nom)
        l->setObjectName(QLatin1String(Nom));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Makes the thin strip placed under a tab button; AfficherOnglet shows the strip of the active tab
// and hides the other.
QWidget* Barre(QWidget* Parent, const char* Nom)
{
    auto* barre = new QWidget(Parent);
    barre->setObjectName(QLatin1String(Nom));
    barre->setFixedHeight(4);
    barre->setAutoFillBackground(true);
    barre->setStyleSheet(QStringLiteral("background-color: #0B4E6D;"));
    return barre;
}

// Keeps the day and drops the time part, since the period calculations work on whole days.
QDate Jour(const TDataSet& DataSet, const char* Colonne)
{
    return Champ(DataSet, Colonne).AsDateTime().date();
}

} // namespace

TFrmDeclaTVA_1::TFrmDeclaTVA_1(QWidget* parent)
    : QDialog(parent)
    , module_(MdDeclaTVA, this)
    , ca12_(MdDeclaTVACA12, this)
{
    setObjectName(QStringLiteral("FrmDeclaTVA_1"));
    setWindowTitle(QStringLiteral("Déclarations de TVA"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmDeclaTVA_1 = this;
    // Registers this window as the module's view; the destructor takes the registration back.
    module_->VueDeclarations = this;
    TSQuery& liste = module_->TblListeDeclaTVA;
    TSQuery& paiements = module_->TblListeDeclaTVARglt;

    LblEntete = Libelle(this, "LblEntete");
    LblTVADue = Libelle(this, "LblTVADue");
    LblPeriode = Libelle(this, "LblPeriode");
    LblTVACollectee = Libelle(this, "LblTVACollectee");
    LblTVADeductible = Libelle(this, "LblTVADeductible");
    LblReportCreditTVA = Libelle(this, "LblReportCreditTVA");
    QFont gras = LblTVADue->font();
    gras.setBold(true);
    gras.setPointSize(gras.pointSize() + 4);
    LblTVADue->setFont(gras);
    auto* entete = new QGridLayout;
    entete->addWidget(LblEntete, 0, 2);
    entete->addWidget(LblTVADue, 1, 2);
    entete->addWidget(LblPeriode, 2, 2);
    const std::pair<QLabel*, const char*> figures[] = {
        {LblTVACollectee, "TVA collectée (ventes)"}, {LblTVADeductible, "TVA déductible (achats)"}, {LblReportCreditTVA, "Report de crédit de TVA"}};
    // The columns used are 0, 2 and 3: the step is 2 after the first figure and 1 after that. The
    // second figure thus stands under the title and the amount, which are in column 2, and column
    // 4 stays free for the instalments.
    int colonne = 0;
    for (const auto& [figure, legende] : figures) {
        entete->addWidget(figure, 3, colonne);
        entete->addWidget(Libelle(this, nullptr, QString::fromUtf8(legende)), 4, colonne);
        colonne += colonne == 0 ? 2 : 1;
    }
    // The instalment label is created only outside CA3. AfficherAcomptes and EcrireAcomptes
    // therefore test the pointer before using it, and any new use has to do the same.
    if (!Ca3()) {
        LblAcompteTVA = Libelle(this, "LblAcompteTVA");
        entete->addWidget(LblAcompteTVA, 3, 4);
        entete->addWidget(Libelle(this, nullptr, S("Acomptes de TVA payés")), 4, 4);
    }

    LblOnlDecla = new QPushButton(S("Déclarations"), this);
    LblOnlDecla->setObjectName(QStringLiteral("LblOnlDecla"));
    LblPnlPaiement = new QPushButton(QStringLiteral("Paiements"), this);
    LblPnlPaiement->setObjectName(QStringLiteral("LblPnlPaiement"));
    for (QPushButton* onglet : {LblOnlDecla, LblPnlPaiement}) {
        onglet->setFlat(true);
        onglet->setAutoDefault(false);
    }
    PnlDeclaBleu = Barre(this, "PnlDeclaBleu");
    PnlPaiementBleu = Barre(this, "PnlPaiementBleu");

    auto* modeleListe = new DataSetModel(&liste, this);
    modeleListe->SetColumns({QStringLiteral("DATE_DEBUT"), QStringLiteral("DATE_FIN"), QStringLiteral("DATE_DECLARATION"),
                                QStringLiteral("MONTANT_DU"), QStringLiteral("PAIEMENT"), QStringLiteral("SOLDE"), QStringLiteral("ETAT")},
        {S("Date début"), QStringLiteral("Date fin"), S("Date déclaration"), S("Montant dû"), QStringLiteral("Paiement / Remboursement"),
            QStringLiteral("Solde"), QStringLiteral("Etat")});
    DbgFD = new TGrille(QStringLiteral("DbgFD"), &liste, modeleListe, this);
    auto* modelePaiements = new DataSetModel(&paiements, this);
    modelePaiements->SetColumns({QStringLiteral("DATE_PAIEMENT"), QStringLiteral("TYPE_RGLT"), QStringLiteral("EXERCICE_FISCAL"),
                                    QStringLiteral("MONTANT_REGLE"), QStringLiteral("MEMO")},
        {QStringLiteral("Date paiement"), QStringLiteral("Type"), QStringLiteral("Exercice fiscal"), QStringLiteral("Montant"),
            QStringLiteral("Note")});
    DbgPaiement = new TGrille(QStringLiteral("DbgPaiement"), &paiements, modelePaiements, this);
    PnlDeclaration = new QWidget(this);
    PnlDeclaration->setObjectName(QStringLiteral("PnlDeclaration"));
    (new QVBoxLayout(PnlDeclaration))->addWidget(DbgFD);
    PnlPaiement = new QWidget(this);
    PnlPaiement->setObjectName(QStringLiteral("PnlPaiement"));
    (new QVBoxLayout(PnlPaiement))->addWidget(DbgPaiement);
    Navigation = new TNavigation(&liste, this);
    // The payment list has no AfterScroll handler here, so its moves refresh the buttons through
    // this callback. On the declarations tab nothing is done, because AfterScroll of that list
    // already leads to EnteteCourante.
    Navigation->ApresMouvement = [this] {
        if (!PnlPaiement->isHidden()) {
            MajBoutonsNavigationPaiement();
            MajBoutonsEtat();
        }
    };

    // Creates a button with its caption and stores both in the members passed by reference. The
    // suffix gives the two object names, so PreparerDecla yields BtnPreparerDecla and
    // LblPreparerDecla. The click handler captures only this and the method pointer, as the
    // reference parameters are gone by the time of a click.
    const auto action = [this](QPushButton*& Bouton, QLabel*& Legende, const char* Nom, const char* Texte, void (TFrmDeclaTVA_1::*Clic)()) {
        const QString nom = QString::fromLatin1(Nom);
        Bouton = BoutonVerre(this, QStringLiteral("Btn") + nom, QString::fromUtf8(Texte), BleuRepos, BleuSurvol);
        Legende = Libelle(this, nullptr, QString::fromUtf8(Texte));
        Legende->setObjectName(QStringLiteral("Lbl") + nom);
        connect(Bouton, &QPushButton::clicked, this, [this, Clic] { ExecuterCommande([this, Clic] { (this->*Clic)(); }); });
    };
    action(BtnPreparerDecla, LblPreparerDecla, "PreparerDecla", "Préparer déclaration", &TFrmDeclaTVA_1::BtnPreparerDeclaClick);
    action(BtnPayer, LblPayer, "Payer", "Enregistrer paiement", &TFrmDeclaTVA_1::BtnPayerClick);
    action(BtnRecapitulatif, LblRecapitulatif, "Recapitulatif", "Rapport récapitulatif", &TFrmDeclaTVA_1::BtnRecapitulatifClick);
    action(BtnRemboursement, LblRemboursement, "Remboursement", "Enregistrer remboursement", &TFrmDeclaTVA_1::BtnRemboursementClick);
    action(BtnForcerDonnees, LblForcerDonnees, "ForcerDonnees", "Forcer les données", &TFrmDeclaTVA_1::BtnForcerDonneesClick);
    action(BtnDemandeRbt, LblDemandeRbt, "DemandeRbt", "Demande remboursement", &TFrmDeclaTVA_1::BtnDemandeRbtClick);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(LblOnlDecla, &QPushButton::clicked, this, [this] {
        ExecuterCommande([this] {
            AfficherOnglet(true);
            MajBoutonsNavigation();
            MajBoutonsEtat();
        });
    });
    // The payments are reopened at each visit to the tab, so the rows match the declaration that
    // is current at that moment. The buttons come last because their state depends on whether this
    // list is empty.
    connect(LblPnlPaiement, &QPushButton::clicked, this, [this] {
        ExecuterCommande([this] {
            AfficherOnglet(false);
            Rouvrir(module_->TblListeDeclaTVARglt);
            module_->TblListeDeclaTVARglt.First();
            MajBoutonsNavigationPaiement();
            MajBoutonsEtat();
        });
    });

    // The display formats are attached before the first open, which happens only in showEvent, so
    // the first rows shown already have them.
    liste.AfterOpen = [](TDataSet& Liste) {
        for (const char* date : {"DATE_DEBUT", "DATE_FIN", "DATE_DECLARATION"})
            FormaterDate(Champ(Liste, date));
        for (const char* montant : {"MONTANT_DU", "SOLDE", "PAIEMENT"})
            FormaterChamp(Champ(Liste, montant), S("### ##0.00 €;-### ##0.00 €; 0 €"), QStringLiteral("0.00"));
    };
    paiements.AfterOpen = [](TDataSet& Paiements) {
        FormaterDate(Champ(Paiements, "DATE_PAIEMENT"));
        FormaterChamp(Champ(Paiements, "MONTANT_REGLE"), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    };
    // These two handlers capture this, while the list belongs to the module; the destructor must
    // remove them. Cancel needs its own handler because it can change the current row's values
    // without a move to another row.
    liste.AfterScroll = [this](TDataSet&) { EnteteCourante(); };
    liste.AfterCancel = [this](TDataSet&) { EnteteCourante(); };

    auto* onglets = new QGridLayout;
    onglets->addWidget(LblOnlDecla, 0, 0);
    onglets->addWidget(LblPnlPaiement, 0, 1);
    onglets->addWidget(PnlDeclaBleu, 1, 0);
    onglets->addWidget(PnlPaiementBleu, 1, 1);
    onglets->setColumnStretch(2, 1);
    auto* actions = new QGridLayout;
    const std::pair<QPushButton*, QLabel*> boutons[]
        = {{BtnPreparerDecla, LblPreparerDecla}, {BtnPayer, LblPayer}, {BtnRecapitulatif, LblRecapitulatif}, {BtnRemboursement, LblRemboursement},
            {BtnForcerDonnees, LblForcerDonnees}, {BtnDemandeRbt, LblDemandeRbt}};
    colonne = 0;
    for (const auto& [bouton, legende] : boutons) {
        actions->addWidget(bouton, 0, colonne);
        actions->addWidget(legende, 1, colonne++);
    }
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(entete);
    page->addLayout(actions);
    page->addLayout(onglets);
    page->addWidget(PnlDeclaration, 1);
    page->addWidget(PnlPaiement, 1);
    page->addLayout(bas);
    // Must come after the panels, the strips and Navigation are created, since AfficherOnglet uses
    // all of them.
    AfficherOnglet(true);
    TaillerFenetre(*this, {960, 600});
}

// The handlers are removed first, so that a later move in the module's list cannot call into a
// destroyed window.
TFrmDeclaTVA_1::~TFrmDeclaTVA_1()
{
    TSQuery& liste = module_->TblListeDeclaTVA;
    liste.AfterScroll = nullptr;
    liste.AfterCancel = nullptr;
    module_->VueDeclarations = nullptr;
    if (FrmDeclaTVA_1 == this)
        FrmDeclaTVA_1 = nullptr;
}

// False when the settings are absent. Ca3 and Ca12 can both be false for another regime, so one
// being false does not prove the other; only code that has already ruled out that case may use a
// plain else.
bool TFrmDeclaTVA_1::Ca3() const
{
    return ParamGeneraux && ParamGeneraux->WRegimeTVA() == QStringLiteral("F");
}

bool TFrmDeclaTVA_1::Ca12() const
{
    return ParamGeneraux && ParamGeneraux->WRegimeTVA() == QStringLiteral("R");
}

// Picks one of four calculations from the regime and the VAT basis. Only D selects the Debit
// variant; any other value, or absent settings, selects Encaissement. Anything that is not CA3
// goes to the CA12 module. Nothing is returned: callers read the figures afterwards through
// EnteteEnCours.
void TFrmDeclaTVA_1::CalculerSolde(const QDate& Debut, const QDate& Fin)
{
    const bool debit = ParamGeneraux && ParamGeneraux->WGestionTVA() == QStringLiteral("D");
    if (Ca3()) {
        if (debit)
            module_->CalculSoldeTVADebit(Debut, Fin);
        else
            module_->CalculSoldeTVAEncaissement(Debut, Fin);
    } else if (debit)
        ca12_->CalculSoldeTVADebit(Debut, Fin);
    else
        ca12_->CalculSoldeTVAEncaissement(Debut, Fin);
}

// Both searches take a date in the year in which the period starts: a period starting on 1 April
// 2023 gives 1 July 2023 and 1 December 2023. The sum is read from the module after them and shown
// without decimals. Under CA3 there is no label, so the searches are skipped too.
void TFrmDeclaTVA_1::AfficherAcomptes(const QDate& Debut)
{
    if (!LblAcompteTVA)
        return;
    ca12_->RechercheAcompteJuillet(false, QDate(Debut.year(), 7, 1));
    ca12_->RechercheAcompteDecembre(false, QDate(Debut.year(), 12, 1));
    LblAcompteTVA->setText(TexteSolde(arrondi(module_->AcompteJuillet + module_->AcompteDecembre, 0)));
}

void TFrmDeclaTVA_1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when the window is restored or shown anew, but the data must be
    // loaded only once. The flag is set before the load, so a failed load is not started again by
    // the next show.
    if (montre_)
        return;
    montre_ = true;
    DonneesModifiees = false;
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    ExecuterCommande([this] {
        Rouvrir(module_->QrPeriodeTVA);
        ActualiserDeclarations();
    });
}

// QDialog brings accept, reject and the close box of the window through done, so the refresh is
// placed here once for all of them. It runs before the base call, which ends the dialog.
void TFrmDeclaTVA_1::done(int Resultat)
{
    // A payment or a refund changed the figures of the main window.
    RafraichirPrincipaleApresModification();
    QDialog::done(Resultat);
}

// Reloads the list, then works out the amount due of the first row and stores it there. The ETAT
// of that row is not tested, so the method relies on the list's order to put the period in
// progress first.
void TFrmDeclaTVA_1::ActualiserDeclarations()
{
    TMdDeclaTVA& md = *module_;
    TSQuery& liste = md.TblListeDeclaTVA;
    TStoredProc& periode = ExecuterProcedure(md.SpDatePeriodeTVA, {{"NATURE", S("Déclarée")}, {"NATURE_2", S("Déclarée et payée")}});
    LblPeriode->setText(TextePeriodeDeclaration(
        periode.ParamByName(QStringLiteral("DATE_DEB")).AsDateTime().date(), periode.ParamByName(QStringLiteral("DATE_FIN")).AsDateTime().date()));
    {
        // Reopening and First both move the cursor and so fire AfterScroll. The flag keeps
        // EnteteCourante from recalculating a balance for each of these moves, and the scope guard
        // lowers it even if the reopening throws.
        actualisation_ = true;
        const auto fin = qScopeGuard([this] { actualisation_ = false; });
        Rouvrir(liste);
        liste.First();
    }
    // With no declaration there is no period to calculate, so the heading figures are left alone
    // and only the tab and the buttons are updated.
    if (!liste.IsEmpty()) {
        const QDate debut = Jour(liste, "DATE_DEBUT");
        const QDate fin = Jour(liste, "DATE_FIN");
        CalculerSolde(debut, fin);
        AfficherAcomptes(debut);
        // The figures are copied before the row is edited and posted, so the heading shown further
        // down is the one the stored amount came from.
        const TEnteteDeclaTVA entete = EnteteEnCours(md);
        liste.Edit();
        // The amount due is written before MajPaiementDeclaration is called, while the row is
        // still in edit, so that one Post covers both changes.
        Champ(liste, "MONTANT_DU").SetAsFloat(entete.Solde);
        md.MajPaiementDeclaration();
        {
            // Kept in the cache, unsaved, as a movement saves it: a list left in edit would not
            // follow a click.
            const TEvenementCoupe apres(liste.AfterPost);
            liste.Post();
        }
        AfficherEntete(entete);
    }
    // Every reload brings the user back to the declarations tab, even when the action was started
    // from the payments.
    AfficherOnglet(true);
    MajBoutonsNavigation();
    MajBoutonsEtat();
}

// Takes texts that are ready to show and includes the period; AfficherEntete formats raw figures
// instead and leaves the period to its callers.
void TFrmDeclaTVA_1::EcrireEntete(const QString& Entete, const QString& TVADue, const QString& Collectee, const QString& Deductible,
    const QString& ReportCredit, const QString& Periode)
{
    LblEntete->setText(Entete);
    LblTVADue->setText(TVADue);
    LblTVACollectee->setText(Collectee);
    LblTVADeductible->setText(Deductible);
    LblReportCreditTVA->setText(ReportCredit);
    LblPeriode->setText(Periode);
}

// Under CA3 the label does not exist and the text is simply dropped.
void TFrmDeclaTVA_1::EcrireAcomptes(const QString& Acomptes)
{
    if (LblAcompteTVA)
        LblAcompteTVA->setText(Acomptes);
}

// The balance is used twice, once to choose the title and once for the amount, so the two lines
// cannot disagree.
void TFrmDeclaTVA_1::AfficherEntete(const TEnteteDeclaTVA& Entete)
{
    LblEntete->setText(LibelleEntete(Entete.Solde));
    LblTVADue->setText(TexteSolde(Entete.Solde));
    LblTVACollectee->setText(TexteFigure(Entete.Collectee));
    LblTVADeductible->setText(TexteFigure(Entete.Deductible));
    LblReportCreditTVA->setText(TexteFigure(Entete.ReportCredit));
}

// Exactly one panel is left unhidden, and the other methods read that state with isHidden. It
// reflects the explicit setting even before the window is on screen, where isVisible would still
// be false for both.
void TFrmDeclaTVA_1::AfficherOnglet(bool Declarations)
{
    PnlDeclaration->setHidden(!Declarations);
    PnlDeclaBleu->setHidden(!Declarations);
    PnlPaiement->setHidden(Declarations);
    PnlPaiementBleu->setHidden(Declarations);
    Navigation->ChangerDataSet(Declarations ? static_cast<TDataSet*>(&module_->TblListeDeclaTVA) : &module_->TblListeDeclaTVARglt);
}

// Refreshes the heading for the current row, then the buttons. Without a CA3 or CA12 regime, or
// with an empty list, the figures stay as they are.
void TFrmDeclaTVA_1::EnteteCourante()
{
    TMdDeclaTVA& md = *module_;
    const TSQuery& liste = md.TblListeDeclaTVA;
    if (!PnlDeclaration->isHidden()) {
        MajBoutonsNavigation();
        if ((Ca3() || Ca12()) && !actualisation_ && !liste.IsEmpty()) {
            const QString etat = Champ(liste, "ETAT").AsString();
            const QDate debut = Jour(liste, "DATE_DEBUT");
            const QDate fin = Jour(liste, "DATE_FIN");
            // An empty status counts as a period in progress. Such a row is calculated again from
            // its dates at each visit; a row with any other status, such as Déclarée, is read by
            // ID from the stored return, so its figures do not follow later entries.
            if (etat.isEmpty() || etat == QStringLiteral("En cours")) {
                CalculerSolde(debut, fin);
                AfficherAcomptes(debut);
                AfficherEntete(EnteteEnCours(md));
                if (Ca3())
                    LblPeriode->setText(TextePeriodeDeclaration(debut, fin));
            } else if (Ca12()) {
                // Has to come before the heading is built: the sum of the two instalments passed
                // to EnteteDeclareeCA12 is read from the module after these searches.
                AfficherAcomptes(debut);
                Rouvrir(ca12_->TblDeclaCA12, {{"ID", Champ(liste, "ID").AsInteger()}});
                if (!ca12_->TblDeclaCA12.IsEmpty()) {
                    AfficherEntete(EnteteDeclareeCA12(ca12_->TblDeclaCA12, md.AcompteJuillet + md.AcompteDecembre));
                    LblPeriode->setText(TextePeriodeDeclaration(debut, fin));
                }
            } else {
                Rouvrir(md.TblDeclaTVA, {{"ID", Champ(liste, "ID").AsInteger()}});
                // When no stored return matches the ID, the heading is not rewritten.
                if (!md.TblDeclaTVA.IsEmpty()) {
                    AfficherEntete(EnteteDeclaree(md.TblDeclaTVA));
                    LblPeriode->setText(TextePeriodeDeclaration(debut, fin));
                }
            }
        }
    } else
        MajBoutonsNavigationPaiement();
    // During a reload the action buttons wait for the final call in ActualiserDeclarations, so an
    // intermediate row cannot bring up the message about an unknown status.
    if (!actualisation_)
        MajBoutonsEtat();
}

// The navigation bar is pointed at its list before the update, because the same bar serves both
// tabs.
void TFrmDeclaTVA_1::MajBoutonsNavigation()
{
    Navigation->ChangerDataSet(&module_->TblListeDeclaTVA);
    Navigation->MajNavigation();
}

void TFrmDeclaTVA_1::MajBoutonsNavigationPaiement()
{
    Navigation->ChangerDataSet(&module_->TblListeDeclaTVARglt);
    Navigation->MajNavigation();
}

void TFrmDeclaTVA_1::MajBoutonsEtat()
{
    const TSQuery& liste = module_->TblListeDeclaTVA;
    // On the payments tab both lists must have rows: a declaration without any payment leaves the
    // default set of actions there, although the same declaration may offer some on its own tab.
    // The status itself is read from the declaration in either case.
    const TSQuery& montree = PnlPaiement->isHidden() ? liste : module_->TblListeDeclaTVARglt;
    if (!liste.Active() || liste.IsEmpty() || !montree.Active() || montree.IsEmpty()) {
        Activer({});
        return;
    }
    // The result is empty when the status is not recognised. The user is told, and the buttons
    // fall back to the same default set as for an empty list.
    const auto actions = ActionsDeclaration(Champ(liste, "ETAT").AsString(), Champ(liste, "PAIEMENT").AsFloat());
    if (!actions)
        MessageDlgErreur(TexteEtatInconnu());
    Activer(actions.value_or(TActionsDeclaTVA{}));
}

// A button and its caption are switched together, so the text never looks available beside a
// disabled button.
void TFrmDeclaTVA_1::Activer(const TActionsDeclaTVA& Actions)
{
    const std::tuple<QPushButton*, QLabel*, bool> etats[]
        = {{BtnPreparerDecla, LblPreparerDecla, Actions.Preparer}, {BtnPayer, LblPayer, Actions.Payer},
            {BtnRecapitulatif, LblRecapitulatif, Actions.Recapitulatif}, {BtnRemboursement, LblRemboursement, Actions.Rembourser},
            {BtnForcerDonnees, LblForcerDonnees, Actions.Forcer}, {BtnDemandeRbt, LblDemandeRbt, Actions.DemanderRemboursement}};
    for (const auto& [bouton, legende, actif] : etats) {
        bouton->setEnabled(actif);
        legende->setEnabled(actif);
    }
}

void TFrmDeclaTVA_1::PreparerDeclaration(bool Ouvrir, const QDate& DateDebut, const QDate& DateFin)
{
    // The leading :: is needed because this method has the same name and would hide the free
    // function. With neither regime set, nothing is prepared.
    if (Ca3())
        ::PreparerDeclaration(*module_, Ouvrir, DateDebut, DateFin);
    else if (Ca12())
        PreparerDeclarationCA12(*module_, *ca12_, Ouvrir, DateDebut, DateFin);
}

namespace {

const char* const TexteParametrage = "Vous devez effectuer le paramétrage de la TVA avant de pouvoir préparer votre déclaration";

} // namespace

void TFrmDeclaTVA_1::BtnPreparerDeclaClick()
{
    // Once this test has passed, the regime is one of the two, which is what lets the plain else
    // below stand for CA12.
    if (!Ca3() && !Ca12()) {
        MessageDlgErreur(S(TexteParametrage));
        return;
    }
    const TSQuery& liste = module_->TblListeDeclaTVA;
    // The declaration is prepared for the period of the current row before the window that
    // presents it is opened.
    PreparerDeclaration(true, Jour(liste, "DATE_DEBUT"), Jour(liste, "DATE_FIN"));
    if (Ca3())
        Fenetres::PreparerDeclaTVACA3(this, *module_);
    else
        Fenetres::PreparerDeclaTVACA12(this, *module_, *ca12_);
}

// Payments and refunds both end here, so the reload of the amounts and statuses cannot be
// forgotten by one of them. The caller must have positioned the payment record first.
void TFrmDeclaTVA_1::OuvrirPaiement()
{
    CreerFicheSelect(FrmPaiementTVA);
    ActualiserDeclarations();
}

void TFrmDeclaTVA_1::BtnPayerClick()
{
    PositionnerPaiement(*module_, QStringLiteral("Paiement"));
    OuvrirPaiement();
}

// A refund needs a dated request. If the positioned record already has DATE_DDE_RBT, the payment
// window opens at once; otherwise the date and amount are asked for and the request is stored
// first. Each early exit cancels the payment record, so that nothing stays pending on it.
void TFrmDeclaTVA_1::BtnRemboursementClick()
{
    TSQuery& paiement = module_->TblListeDeclaTVARglt;
    PositionnerPaiement(*module_, QStringLiteral("Remboursement"));
    if (Champ(paiement, "DATE_DDE_RBT").IsNull()) {
        QDate demande;
        double montant = 0;
        if (!SelectDateDdeRbt(demande, montant)) {
            paiement.Cancel();
            MessageDlgErreur(S("Vous devez indiquer la date de demande de remboursement avant de procéder à l'enregistrement du remboursement de "
                               "TVA par le Trésor Public"));
            return;
        }
        const int exercice = ExerciceDeclaration(*module_);
        // Zero means that no open fiscal year matches the declaration, and the request cannot be
        // stored without one.
        if (exercice == 0) {
            paiement.Cancel();
            MessageDlgErreur(S("Il n'existe pas d'exercice ouvert pour la date de déclaration de TVA, veuillez créer l'exercice comptable avant "
                               "de procéder à la demande de remboursement"));
            return;
        }
        EnregistrerDemandeRemboursement(*module_, exercice, demande, montant);
        // The record is positioned a second time because the request has just been stored, and the
        // payment window must open on the refund.
        PositionnerPaiement(*module_, QStringLiteral("Remboursement"));
    }
    OuvrirPaiement();
}

void TFrmDeclaTVA_1::BtnDemandeRbtClick()
{
    QDate demande;
    double montant = 0;
    // The question comes before the record is positioned, so giving up here leaves nothing to
    // cancel. In BtnRemboursementClick the order is the reverse, and the same exit needs a Cancel.
    if (!SelectDateDdeRbt(demande, montant))
        return;
    PositionnerPaiement(*module_, QStringLiteral("Remboursement"));
    const int exercice = ExerciceDeclaration(*module_);
    if (exercice == 0) {
        module_->TblListeDeclaTVARglt.Cancel();
        MessageDlgErreur(S("Il n'existe pas d'exercice ouvert pour la date de déclaration de TVA, veuillez créer l'exercice comptable avant de "
                           "procéder à la demande de remboursement"));
        return;
    }
    EnregistrerDemandeRemboursement(*module_, exercice, demande, montant);
    ActualiserDeclarations();
}

void TFrmDeclaTVA_1::BtnForcerDonneesClick()
{
    if (!MessageDlgInfoAsk(S("ATTENTION le forçage des données est à utiliser sous votre contrôle, les modifications apportées seront tracées "
                             "dans l'application, n'hésitez à contacter la Ombrix à ")
                + MailSupport() + S(" pour en savoir plus !"),
            S("Confirmez-vous le forçage des données ?")))
        return;
    TMdDeclaTVA& md = *module_;
    // The ID of the current row is read once, and the forced record and the recap are both opened
    // with it, so the two always describe the same declaration.
    const int id = Champ(md.TblListeDeclaTVA, "ID").AsInteger();
    if (Ca3()) {
        Rouvrir(md.TblDeclaTVAForcer, {{"ID", id}});
        if (md.TblDeclaTVAForcer.IsEmpty())
            MessageDlgInfo(S("Aucune donnée présente pour la TVA sur cette période"));
        else {
            // Must be open before the window is created, because the heading of that window is
            // bound to the recap: dates, declaration date and periodicity.
            Rouvrir(md.TblDeclaTVARecap, {{"ID", id}});
            CreerFicheSelect(FrmDeclaTVACA3_Forcer);
        }
        // What the window left pending is dropped: the next check of the record is not held to it.
        md.TblDeclaTVAForcer.Close();
    } else if (Ca12()) {
        Rouvrir(ca12_->TblDeclaTVACA12Forcer, {{"ID", id}});
        if (ca12_->TblDeclaTVACA12Forcer.IsEmpty())
            MessageDlgInfo(S("Aucune donnée présente pour la TVA sur cette période"));
        else {
            Rouvrir(ca12_->TblDeclaTVARecapCA12, {{"ID", id}});
            Fenetres::ForcerDeclaTVACA12(this, md, *ca12_, id);
        }
        // As for CA3, the record is closed whether or not the window was opened.
        ca12_->TblDeclaTVACA12Forcer.Close();
    }
    // Forced boxes can change the amounts and the status shown, so the list is reloaded on each
    // path that passes the confirmation.
    ActualiserDeclarations();
}

void TFrmDeclaTVA_1::BtnRecapitulatifClick()
{
    TMdDeclaTVA& md = *module_;
    const int id = Champ(md.TblListeDeclaTVA, "ID").AsInteger();
    // CA12 is handled first and returns, so the check for an empty recap below concerns CA3 alone.
    if (Ca12()) {
        // The three pages form one document of the preview, with no print choice.
        Fenetres::ImprimerRecapitulatifCA12(this, *ca12_, id);
        return;
    }
    // Reached with a regime other than CA12; if it is not CA3 either, the VAT settings are
    // incomplete and there is no report to choose.
    if (!Ca3()) {
        MessageDlgErreur(S(TexteParametrage));
        return;
    }
    // The recap is opened before printing so that an empty result ends with a message and not with
    // an empty preview.
    Rouvrir(md.TblDeclaTVARecap, {{"ID", id}});
    if (md.TblDeclaTVARecap.IsEmpty()) {
        MessageDlgInfo(QStringLiteral("Aucun rapport de TVA à éditer"));
        return;
    }
    Fenetres::ImprimerRecapitulatifCA3(this, md, id);
}
