/*
 * Runs the settings window: a tree picks one page of a stacked widget, and field binders tie the
 * pages to the datasets of a data module. The constructor creates the controls first, then hands
 * the module its view, opens the data and refreshes the binders. Each page change goes through one
 * handler, which guards the activity page and prepares the new one. Saving pushes the binders into
 * the datasets, posts the secondary ones and then the company row. The caller learns through the
 * shared flag ParametrageEnregistre whether saving was requested.
 */
#include "FParametrage.h"

#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "CompletionAdresse.h"
#include "Controles.h"
#include "FieldBinder.h"
#include "MParamComp.h"
#include "MParametrage.h"
#include "Messages.h"
#include "RegistreFenetres.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Nom becomes the object name that MontrerControle searches for; Titre is read as UTF-8 for the
// window title. The position in Pages is also used as a bare number in Arbre, Construire and
// InitialiserPage, so a page inserted in the middle shifts them all: add new ones at the end.
struct TPage {
    const char* Nom;
    const char* Titre;
};

// The pages in pager order: the index is the number the window opens on.
const TPage Pages[] = {
    {"AdvCoord", "Paramétrage - Coordonnées"},
    {"AdvImmatriculation", "Paramétrage - Immatriculation SIRET / SIREN / NAF - RCS / RM"},
    {"AdvActivite", "Paramétrage - Activités"},
    {"AdvLogo", "Paramétrage - Logo / Couleurs"},
    {"AdvNumerotation", "Paramétrage - Numérotation"},
    {"AdvMentionsLegales", "Paramétrage - Mentions Légales - Rarod"},
    {"AdvMLFactures", "Paramétrage - Mentions Légales - Vuvovuda"},
    {"AdvML_BdC", "Paramétrage - Mentions Légales - Bons de commande"},
    {"AdvCAPE", "Paramétrage - CAPE"},
    {"AdvSP", "Paramétrage - Services à la Personne"},
    {"AdvMDP", "Paramétrage - Mot de passe"},
    {"AdvSvgRest", "Paramétrage - Sauvegarde / Restauration"},
    {"AdvEditionGeneral", "Paramétrage - Editions"},
    {"AdvPDF", "Paramétrage - Editions / PDF"},
    {"AdvMultiLingue", "Paramétrage - Editions / Multi-lingue"},
    {"AdvDivers", "Paramétrage - Options générales"},
    {"AdvAssurance", "Paramétrage - Assurance RC PRO"},
    {"AdvImpression", "Paramétrage - Edition / Paramétrage impression"},
    {"AdvMiseEnPage", "Paramétrage - Editions / Mise en page"},
    {"AdvDivers2", "Paramétrage - Options - Articles / Rarod / Bdc / Vuvovuda... "},
    {"AdvScanner", "Paramétrage - Scanner"},
    {"AdvMultiEntites", "Paramétrage - Multi-Entités"},
    {"AdvComplements", "Paramétrage - Compléments d'informations"},
    {"AdvTVA", "Paramétrage - Gestion de la TVA"},
};

// Enfants does not own its pairs. They last as long as Arbre, which is static; copying a node out
// of a temporary would leave the list dangling.
struct TNoeud {
    const char* Texte;
    int Page; // -1: a function this version does not have
    std::initializer_list<std::pair<const char*, int>> Enfants;
};

// The order here is that of the tree, independent of page numbers: the second entry opens page 22.
// A parent may open the same page as its first child, as Editions and Général both do with 12.
const TNoeud Arbre[] = {
    {"Coordonnées", 0, {}},
    {"Compléments d'informations", 22, {}},
    {"Immatriculation", 1, {}},
    {"Activité", 2, {}},
    {"Gestion de la TVA", 23, {}},
    {"Assurance RC PRO", 16, {}},
    {"Logo", 3, {}},
    {"Numérotation", 4, {}},
    {"Mentions légales", 5, {{"Rarod", 5}, {"Vuvovuda", 6}, {"Bons de comm.", 7}}},
    {"CAPE", 8, {}},
    {"Services à la pers.", 9, {}},
    {"Mot de passe", 10, {}},
    {"Sauvegarde/Rest.", 11, {}},
    {"Editions", 12, {{"Général", 12}, {"Mise en page", 18}, {"Impression", 17}, {"PDF", 13}, {"Multi-lingue", 14}}},
    {"Autres Options", 15, {{"Générales", 15}, {"Rarod/BdC/Vuvovuda", 19}}},
    {"Indemnités kilométriques", -1, {}},
    {"Scanner", 20, {}},
    {"Programme fidélité", -1, {}},
    {"Multi-Entités", 21, {}},
};

// Lies above the 24 bits of a real colour, so it cannot be confused with one the user picked.
constexpr TColor AucuneCouleur = 0x1FFFFFFF;

// Tested before the posts in Enregistrer, because a dataset that is merely being browsed has
// nothing to post.
bool EnSaisie(const TDataSet& ds)
{
    return ds.State() == dsEdit || ds.State() == dsInsert;
}

} // namespace

// The binders take addresses inside md_, so md_ must be declared ahead of them in the class:
// members are initialised in order of declaration, not in the order written here.
TFrmParametrage::TFrmParametrage(int NumPage, QWidget* Owner)
    : QDialog(Owner)
    , md_(new TMdParametrage(this))
    , entreprise_(new TFieldBinder(&md_->DsEntreprise, this))
    , prefixe_(new TFieldBinder(&md_->DsPrefixe, this))
    , generaux_(new TFieldBinder(&md_->DsParamGene, this))
    , logo_(new TFieldBinder(&md_->DsParamTailleLogo, this))
    , contrat_(new TFieldBinder(&md_->DsCAPE, this))
    , services_(new TFieldBinder(&md_->DsServPers, this))
    , scan_(new TFieldBinder(&md_->DsParamScan, this))
    , edt_(new TFieldBinder(&md_->DsParam_Edt, this))
    , imp_(new TFieldBinder(&md_->DsParamImp, this))
    , mep_(new TFieldBinder(&md_->DsParamMEP, this))
    , numPage_(NumPage)
{
    setObjectName(QStringLiteral("FrmParametrage"));
    setWindowTitle(QStringLiteral("Paramétrage"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmParametrage = this;
    // The flag is shared between openings, so it is reset here; otherwise an earlier save would be
    // reported again.
    ParametrageEnregistre = false;
    MdParametrage = md_;
    Construire();
    // The module gets its view only once Construire has created the controls, since view methods
    // such as BoutonsSaisie use them directly. Refreshing comes after Ouvrir, when there are
    // values to show.
    md_->Vue = this;
    md_->Ouvrir();
    for (TFieldBinder* b : Liaisons())
        b->Refresh();
    BoutonsSaisie(true);
}

// md_ is a child of this window and is destroyed after this body has run. Clearing Vue keeps it
// from calling a window that is already half gone.
TFrmParametrage::~TFrmParametrage()
{
    md_->Vue = nullptr;
    if (FrmParametrage == this)
        FrmParametrage = nullptr;
}

void TFrmParametrage::Construire()
{
    auto* colonne = new QVBoxLayout(this);
    auto* corps = new QHBoxLayout;
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    corps->addWidget(TreeView);
    AdvPrincipale = new QStackedWidget(this);
    AdvPrincipale->setObjectName(QStringLiteral("AdvPrincipale"));
    // Only the pages scroll: the list of pages stays in view.
    corps->addWidget(CorpsDefilant(AdvPrincipale, this), 1);
    colonne->addLayout(corps, 1);

    // All the pages are added empty first, so widget(n) exists whatever the order in which they
    // are filled below; page 16 is filled before page 8.
    for (const TPage& p : Pages)
        AjouterPage(p.Nom);
    ConstruireCoordonnees(AdvPrincipale->widget(0));
    ConstruireImmatriculation(AdvPrincipale->widget(1));
    ConstruireActivite(AdvPrincipale->widget(2));
    ConstruireLogo(AdvPrincipale->widget(3));
    ConstruireNumerotation(AdvPrincipale->widget(4));
    ConstruireMentions(AdvPrincipale->widget(5), "RveDevis", "PIED_DEVIS", "CmbFontNameMLD", "CmbFontSizeMLD", "EdNbJoursValidDevis",
        "Validité devis *", "DF_DUR_VAL_DEV");
    ConstruireMentions(AdvPrincipale->widget(6), "rvefact", "PIED_FACT", "CmbFontNameMLF", "CmbFontSizeMLF");
    ConstruireMentions(
        AdvPrincipale->widget(7), "RveBdC", "PIED_BDC", "CmbFontNameBdC", "CmbFontSizeBdC", "DBAdvEdit1", "Livraison Com. *", "DF_DUR_VAL_BDC");
    ConstruireAssurance(AdvPrincipale->widget(16));
    ConstruireCAPE(AdvPrincipale->widget(8));
    ConstruireServices(AdvPrincipale->widget(9));
    ConstruireOptions();
    ConstruireListes();
    ConstruireEditions();
    ConstruireMotDePasse(AdvPrincipale->widget(10));
    ConstruireComplements(AdvPrincipale->widget(22));
    ConstruireTVA(AdvPrincipale->widget(23));
    ConstruireArbre();
    LargeurArbre(*TreeView);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    BtnFermer = Bouton("BtnFermer", QStringLiteral("Fermer"), this);
    BtnEnregistrer = Bouton("BtnEnregistrer", QStringLiteral("Enregistrer"), this);
    BtnAnnuler = Bouton("BtnAnnuler", QStringLiteral("Annuler"), this);
    for (QPushButton* b : {BtnFermer, BtnEnregistrer, BtnAnnuler})
        boutons->addWidget(b);
    colonne->addLayout(boutons);
    TaillerFenetre(*this, sizeHint());
    // Closes with done because reject is overridden to ask for confirmation; this button drops the
    // pending input without a question.
    connect(BtnFermer, &QPushButton::clicked, this, [this] {
        md_->AnnulerSaisie();
        done(QDialog::Rejected);
    });
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Enregistrer(); }, md_->TblEntreprise); });
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmParametrage::Annuler);
    // Connected once the pages exist, so adding them does not trigger it. When QuitterActivite
    // refuses, going back to page 2 emits the signal again while pagePrecedente_ is still 2: the
    // inner call passes the guard and restores title and page, and the outer one returns at once.
    connect(AdvPrincipale, &QStackedWidget::currentChanged, this, [this](int page) {
        if (pagePrecedente_ == 2 && page != 2 && !QuitterActivite()) {
            AdvPrincipale->setCurrentIndex(2);
            return;
        }
        pagePrecedente_ = page;
        setWindowTitle(QString::fromUtf8(Pages[page].Titre));
        InitialiserPage(page);
    });
}

// The one list used both to load and to save. A binder missing from it would be neither refreshed
// at opening nor pushed into its dataset by Enregistrer.
std::vector<TFieldBinder*> TFrmParametrage::Liaisons() const
{
    return {entreprise_, prefixe_, generaux_, logo_, contrat_, services_, scan_, edt_, imp_, mep_};
}

QWidget* TFrmParametrage::AjouterPage(const char* Nom)
{
    auto* page = new QWidget(AdvPrincipale);
    page->setObjectName(QLatin1String(Nom));
    AdvPrincipale->addWidget(page);
    return page;
}

// The page number travels in the user data of column 0, where ArbreClique reads it back.
void TFrmParametrage::ConstruireArbre()
{
    for (const TNoeud& n : Arbre) {
        auto* noeud = new QTreeWidgetItem(TreeView, QStringList{QString::fromUtf8(n.Texte)});
        noeud->setData(0, Qt::UserRole, n.Page);
        for (const auto& [texte, page] : n.Enfants)
            (new QTreeWidgetItem(noeud, QStringList{QString::fromUtf8(texte)}))->setData(0, Qt::UserRole, page);
    }
    TreeView->expandAll();
    connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* noeud) { ArbreClique(noeud); });
}

void TFrmParametrage::ArbreClique(QTreeWidgetItem* Noeud)
{
    const int page = Noeud->data(0, Qt::UserRole).toInt();
    if (page < 0) {
        MessageDlgInfo(QStringLiteral("Non disponible dans cette version"));
        return;
    }
    AfficherPage(page);
}

// Numbers out of range are ignored. Asking for the current page emits no signal and so does not
// initialise it again, a case showEvent handles itself.
void TFrmParametrage::AfficherPage(int Page)
{
    if (Page < 0 || Page >= AdvPrincipale->count())
        return;
    AdvPrincipale->setCurrentIndex(Page);
}

int TFrmParametrage::PageCourante() const
{
    return AdvPrincipale->currentIndex();
}

void TFrmParametrage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown again after being minimised or hidden. Without this test the reference
    // values below would be read again from a row being edited, and the change of VAT status could
    // go unnoticed.
    if (affiche_)
        return;
    affiche_ = true;
    raisonSociale_ = md_->TblEntreprise.FieldByName(QStringLiteral("ENT_RAISOC")).AsString();
    assujetti_ = md_->TblEntreprise.FieldByName(QStringLiteral("ASSUJETTI_TVA")).AsString() == QLatin1String("T");
    // The search is recursive, so it also reaches the buttons on pages not yet displayed.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b == BtnEnregistrer || b->objectName() == QLatin1String("BtnCharger") || b->objectName() == QLatin1String("BtnAppliquer"))
            ColorerBouton(b, RougeRepos, RougeSurvol);
        else if (b->objectName() == QLatin1String("BtnAideChoixActivite"))
            ColorerBouton(b, BleuRepos, BleuSurvol);
        else
            ColorerBouton(b, GrisRepos, GrisSurvol);
    }
    ChoisirCivilite();
    // The opening page gets its title and initialisation even when it is already the pager's.
    if (PageCourante() == numPage_)
        InitialiserPage(numPage_);
    AfficherPage(numPage_);
    pagePrecedente_ = PageCourante();
    setWindowTitle(QString::fromUtf8(Pages[PageCourante()].Titre));
    // Without Chemins the list of folders simply stays empty.
    if (Chemins != nullptr)
        dossiers_ = {Chemins->WChemDevis(), Chemins->WChemFacture(), Chemins->WChemAvoir(), Chemins->WChemAcompte(), Chemins->WChemAAcompte(),
            Chemins->WChemResultat(), Chemins->WChemContact(), Chemins->WChemSauveg(), Chemins->WChemBdC(), Chemins->WChemBdCFou(),
            Chemins->WChemExportXls()};
    for (TCompletionAdresse* c : {siege_, facturation_, cape_})
        c->MontrerEdits();
    ActiverFacturation(md_->TblEntreprise.FieldByName(QStringLiteral("ENT_ADR_F")).AsString() == QLatin1String("T"));
    InitActivite();
    InitLogo();
    InitTVA();
}

// Runs each time a page becomes current, so what it calls must bear repetition. Pages without a
// case, such as 5, 13 or 20, go to InitOptions with their number.
void TFrmParametrage::InitialiserPage(int Page)
{
    switch (Page) {
    case 0:
        ActiverFacturation(md_->TblEntreprise.FieldByName(QStringLiteral("ENT_ADR_F")).AsString() == QLatin1String("T"));
        FocusControle(findChild<QWidget*>(QStringLiteral("EdRaisoc")));
        break;
    case 1:
        ActiverImmatriculation(true);
        break;
    case 2:
        InitActivite();
        break;
    case 3:
        InitLogo();
        break;
    case 4:
        InitNumerotation();
        break;
    case 8:
        InitCAPE();
        break;
    case 12:
    case 17:
    case 18:
        InitEditions(Page);
        break;
    case 14:
    case 21:
        InitListe(Page);
        break;
    case 9:
        InitServices();
        break;
    case 16:
        InitAssurance();
        break;
    case 10:
        InitMotDePasse();
        break;
    case 22:
        ChoisirCivilite();
        FocusControle(findChild<QWidget*>(QStringLiteral("EdCpltLig1")));
        break;
    case 23:
        InitTVA();
        break;
    default:
        InitOptions(Page);
        break;
    }
}

void TFrmParametrage::Enregistrer()
{
    ParametrageEnregistre = true;
    // Every binder must accept its input before anything is posted. A refusal leaves the datasets
    // unposted, though the binders before it have already passed on their values.
    for (TFieldBinder* b : Liaisons())
        if (!b->UpdateRecord())
            return;
    for (TDataSet* ds : std::initializer_list<TDataSet*>{&md_->QrParamTailleLogo, &md_->QrEntites, &md_->QrLanguage, &md_->QrCouleurFact,
             &md_->QrCAPE, &md_->QrServPers, &md_->QrParamGene, &md_->QrParamScan})
        if (EnSaisie(*ds))
            ds->Post();
    // Kept out of the list above because the three document heights are measured at this moment
    // and must be in the row before it is posted.
    if (EnSaisie(md_->QrPrefixe)) {
        TSQuery& p = md_->QrPrefixe;
        p.FieldByName(QStringLiteral("DOC_HEIGHT_FACT")).SetAsInteger(HauteurDocument(QStringLiteral("rvefact")));
        p.FieldByName(QStringLiteral("DOC_HEIGHT_DEVIS")).SetAsInteger(HauteurDocument(QStringLiteral("RveDevis")));
        p.FieldByName(QStringLiteral("DOC_HEIGHT_BDC")).SetAsInteger(HauteurDocument(QStringLiteral("RveBdC")));
        p.Post();
    }
    if (!EnSaisie(md_->TblEntreprise))
        return;
    md_->TblEntreprise.Post();
    // The module edits the company again once it is written: only the flag tells a failure.
    if (ErreurMiseAJour)
        return; // the writing failed and was rolled back; the error has been shown
    // Comes after the company row has been written without error, so the procedure does not run on
    // values that were rolled back.
    md_->SpSeuilsTVA.UnPrepare();
    md_->SpSeuilsTVA.Prepare();
    md_->SpSeuilsTVA.ExecProc();
    const bool assujetti = md_->TblEntreprise.FieldByName(QStringLiteral("ASSUJETTI_TVA")).AsString() == QLatin1String("T");
    // Keeps the name as saved, which RaisonSocialeAffichee returns while a new one is being typed.
    raisonSociale_ = md_->TblEntreprise.FieldByName(QStringLiteral("ENT_RAISOC")).AsString();
    entreprise_->Refresh();
    // Becoming liable to VAT, or no longer, changes which operations post.
    if (assujetti != assujetti_ && MdParamComp != nullptr && Fenetres::RecalculerComptabilite)
        ExecuterCommande([] { Fenetres::RecalculerComptabilite(); });
    // The saved status becomes the new reference: going from F to T recalculates once, and saving
    // again with T does not.
    assujetti_ = assujetti;
}

void TFrmParametrage::Annuler()
{
    if (!AnnulationConfirmee())
        return;
    md_->AnnulerSaisie();
    done(QDialog::Rejected);
}

// Escape and the title bar button reach a QDialog through reject, so they ask the same question as
// Annuler. Annuler must end with done, since calling reject from there would recurse without end.
void TFrmParametrage::reject()
{
    Annuler();
}

// Controls are looked up by object name. An unknown name gives false without any error, so
// renaming a control means checking the names passed here.
bool TFrmParametrage::Coche(const QString& Controle) const
{
    const auto* c = findChild<QCheckBox*>(Controle);
    return c != nullptr && c->isChecked();
}

// Gives the checked id for a button group and the row for a combo box. -1 stands both for no
// choice and for an unknown name.
int TFrmParametrage::Choix(const QString& Controle) const
{
    if (const auto* g = findChild<QButtonGroup*>(Controle))
        return g->checkedId();
    if (const auto* c = findChild<QComboBox*>(Controle))
        return c->currentIndex();
    return -1;
}

// Uses isHidden rather than isVisible: a control on a page that is not current is not visible, yet
// it counts here unless it was hidden itself.
bool TFrmParametrage::Visible(const QString& Controle) const
{
    const auto* w = findChild<QWidget*>(Controle);
    return w != nullptr && !w->isHidden();
}

void TFrmParametrage::Activer(const QString& Controle, bool Actif)
{
    if (auto* w = findChild<QWidget*>(Controle))
        w->setEnabled(Actif);
}

QString TFrmParametrage::Texte(const QString& Controle) const
{
    const auto* e = findChild<QLineEdit*>(Controle);
    return e != nullptr ? e->text() : QString();
}

TColor TFrmParametrage::CouleurChoisie(const QString& Selecteur) const
{
    const auto trouvee = couleurs_.find(Selecteur);
    return trouvee != couleurs_.end() ? trouvee->second : AucuneCouleur;
}

// The page is shown before the focus is given, as the control may sit on another one. A button
// group is not a widget and needs its own search; its checked button gets the focus, or the first
// if none is checked.
void TFrmParametrage::MontrerControle(const QString& Page, const QString& Controle)
{
    if (auto* page = AdvPrincipale->findChild<QWidget*>(Page, Qt::FindDirectChildrenOnly))
        AfficherPage(AdvPrincipale->indexOf(page));
    if (Controle.isEmpty())
        return;
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
    else if (auto* g = findChild<QButtonGroup*>(Controle); g != nullptr && !g->buttons().isEmpty())
        FocusControle(g->checkedButton() != nullptr ? g->checkedButton() : g->buttons().first());
}

void TFrmParametrage::BoutonsSaisie(bool Actifs)
{
    BtnEnregistrer->setEnabled(Actifs);
    BtnAnnuler->setEnabled(Actifs);
}

void TFrmParametrage::MajControlesActivite()
{
    InitActivite();
}

QString TFrmParametrage::RaisonSocialeAffichee() const
{
    return raisonSociale_;
}

QStringList TFrmParametrage::Dossiers() const
{
    return dossiers_;
}

bool OuvrirParametrage(QWidget* Owner, int NumPage)
{
    // The window is deleted on closing, so exec may return with it already gone. The QPointer is
    // then null and the delete below does nothing, where a plain pointer would be freed twice.
    QPointer<TFrmParametrage> fiche = new TFrmParametrage(NumPage, Owner);
    fiche->exec();
    delete fiche.data();
    return ParametrageEnregistre;
}
