/*
 * Builds the company's activity step of the wizard, ties its controls to the company row held by
 * the module and decides when the user may go on. The constructor lays out and binds the controls,
 * then Reagir connects the click handlers, which write columns through Ecrire and lock or empty
 * whatever no longer applies. Each showing restores the locks from the row. Suivant first pushes
 * pending input into the row, then ControlerEtCalculer checks it and derives the activity code,
 * and Terminer ends the step. The activity detail boxes are not bound to columns: their state
 * lives in the widgets until the code is calculated.
 */
#include "FParam_Ecran_1bis.h"

#include "ActiviteEntreprise.h"
#include "CodeActivite.h"
#include "CotisationsActivite.h"
#include "DateLiee.h"
#include "FAideSIRET.h"
#include "FSelNAF.h"
#include "FieldBinder.h"
#include "Messages.h"
#include "TailleEcran.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace {

// TColor packs blue in the high byte, green in the middle and red in the low one, so this is red
// 11, green 65, blue 109, or 0x6D410B. Written in the usual RGB order, red and blue would swap.
constexpr TColor BleuAide = 109 << 16 | 65 << 8 | 11;
constexpr TColor BleuAideSurvol = 102 << 16 | 0 << 8 | 5;

// Second argument of the location and levy questions; the question about an unknown NAF code
// carries its own wording.
const QString Confirmer = QStringLiteral("Confirmez-vous votre saisie ?");

// A QButtonGroup only handles ids and exclusivity and is not a widget, so its buttons have to be
// placed in the layout one by one.
void Grouper(QButtonGroup* groupe, QLayout* disposition)
{
    for (QAbstractButton* b : groupe->buttons())
        disposition->addWidget(b);
}

} // namespace

// The binder must exist before Construire, which calls Bind on it. The module is told of the
// window last, once the controls that ChoixCaisse and ActiverSSI use have been created. Module is
// kept by reference and must outlive the window, since the destructor still reads it.
TFrmParam_Ecran_1bis::TFrmParam_Ecran_1bis(TMdParamEcran& Module, QWidget* parent)
    : TFenetreAssistant(QStringLiteral("FrmParam_Ecran_1bis"),
        QStringLiteral("Paramétrage de l'application [ETAPE N°2 - Données Urssaf de votre auto-entreprise]"), parent)
    , md_(Module)
    , binder_(new TFieldBinder(&Module.DsEntreprise, this))
{
    Construire();
    // Neither detail box shows until a kind of activity is clicked: ChoisirCaisse then reveals
    // GBRSI for ids 0 and 1, GBCIPAV for id 2.
    GBRSI->hide();
    GBCIPAV->hide();
    md_.FenetreActivite = this;
}

// The pointer is cleared only if it still designates this window. Another one may have registered
// since, and clearing blindly would detach it; leaving our own address would give the module a
// dangling pointer.
TFrmParam_Ecran_1bis::~TFrmParam_Ecran_1bis()
{
    if (md_.FenetreActivite == this)
        md_.FenetreActivite = nullptr;
}

// Creates the controls from top to bottom, binds them, then connects them. The member pointers
// have no value before their line here, so a control must be created before it is placed in a
// list, bound or used by Reagir.
void TFrmParam_Ecran_1bis::Construire()
{
    auto* colonne = new QVBoxLayout(this);
    auto* immat = new QGridLayout;
    CbxEnCoursImmat = Case("CbxEnCoursImmat", QStringLiteral("SIRET en cours d'immatriculation"), this);
    EdSIRET = Saisie("EdSIRET", this);
    EdSIREN = Saisie("EdSIREN", this);
    EdNAF = Saisie("EdNAF", this);
    // Shows the expected shape of five characters, the length ControlerEtCalculer insists on.
    EdNAF->setPlaceholderText(QStringLiteral("9602A"));
    BtnAideSiret = Bouton("BtnAideSiret", QStringLiteral("?"), this);
    BtnAide = Bouton("BtnAide", QStringLiteral("?"), this);
    for (QPushButton* b : {BtnAideSiret, BtnAide})
        b->setFixedSize(30, 28);
    lblLibelleNAF = Libelle("lblLibelleNAF", QString(), this);
    immat->addWidget(CbxEnCoursImmat, 0, 0, 1, 3);
    immat->addWidget(new QLabel(QStringLiteral("SIRET *"), this), 1, 0);
    immat->addWidget(EdSIRET, 1, 1);
    immat->addWidget(BtnAideSiret, 1, 2);
    immat->addWidget(new QLabel(QStringLiteral("SIREN *"), this), 2, 0);
    immat->addWidget(EdSIREN, 2, 1);
    immat->addWidget(new QLabel(QStringLiteral("NAF / APE *"), this), 3, 0);
    immat->addWidget(EdNAF, 3, 1);
    immat->addWidget(BtnAide, 3, 2);
    immat->addWidget(lblLibelleNAF, 4, 1, 1, 2);
    colonne->addLayout(immat);

    auto* tva = new QHBoxLayout;
    CbxAssujettiTVA = Case("CbxAssujettiTVA", QStringLiteral("Redevable de la TVA"), this);
    LblNumTVA = Libelle("LblNumTVA", QStringLiteral("N° de TVA"), this);
    EdNumTVA = Saisie("EdNumTVA", this);
    LblDateAssujettissement = Libelle("LblDateAssujettissement", QStringLiteral("Date"), this);
    // A TDateLiee is given its data source and column here, so it is absent from the binding
    // tables below. Suivant has to call its Ecrire, and a change made straight to the column is
    // followed by Afficher.
    EdDateAssujettiTVA = new TDateLiee(md_.DsEntreprise, QStringLiteral("DATE_ASSUJETTI_TVA"), this);
    EdDateAssujettiTVA->setObjectName(QStringLiteral("EdDateAssujettiTVA"));
    // The list type is spelled out because the pointers have different classes; a bare brace list
    // would not compile, as no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{CbxAssujettiTVA, LblNumTVA, EdNumTVA, LblDateAssujettissement, EdDateAssujettiTVA})
        tva->addWidget(w);
    colonne->addLayout(tva);

    auto* activite = new QHBoxLayout;
    activite->addWidget(new QLabel(QStringLiteral("Activité *"), this));
    // The order of the texts matters: ChoisirCaisse uses the button id as an index, 0 for Artisan,
    // 1 for Commerçant and 2 for Profession libérale.
    RGEntCaisse = Choix("RGEntCaisse", {QStringLiteral("Artisan"), QStringLiteral("Commerçant"), QStringLiteral("Profession libérale")}, this);
    Grouper(RGEntCaisse, activite);
    Btnaideactivite = Bouton("Btnaideactivite", QStringLiteral("Aide choix activité"), this);
    activite->addWidget(Btnaideactivite);
    colonne->addLayout(activite);

    GBRSI = new QGroupBox(QStringLiteral("Détail de l'activité *"), this);
    GBRSI->setObjectName(QStringLiteral("GBRSI"));
    // The boxes are children of GBRSI, so hiding the group hides them too. Hiding does not untick
    // them, which is why ChoisirCaisse does it separately.
    auto* rsi = new QVBoxLayout(GBRSI);
    CbxRSIBiens = Case("CbxRSIBiens", QStringLiteral("Vente de marchandises - prestations d'hébergement"), GBRSI);
    CbxRSIServ = Case("CbxRSIServ", QStringLiteral("Prestations de services de natures commerciales ou artisanales (BIC)"), GBRSI);
    CbxRSIAL = Case("CbxRSIAL", QStringLiteral("Activités libérales (BNC)"), GBRSI);
    for (QWidget* w : std::initializer_list<QWidget*>{CbxRSIBiens, CbxRSIServ, CbxRSIAL})
        rsi->addWidget(w);
    colonne->addWidget(GBRSI);

    GBCIPAV = new QGroupBox(QStringLiteral("Précisions sur l'activités *"), this);
    GBCIPAV->setObjectName(QStringLiteral("GBCIPAV"));
    auto* cipav = new QVBoxLayout(GBCIPAV);
    CbxCIPAVBiens = Case("CbxCIPAVBiens", QStringLiteral("Vente de marchandises - prestations d'hébergement"), GBCIPAV);
    CbxCIPAVAL = Case("CbxCIPAVAL", QStringLiteral("Activités libérales (BNC)"), GBCIPAV);
    cipav->addWidget(CbxCIPAVBiens);
    cipav->addWidget(CbxCIPAVAL);
    auto* principale = new QHBoxLayout;
    principale->addWidget(new QLabel(QStringLiteral("Activité principale"), GBCIPAV));
    // Id 0, the first text, is stored as T in ENT_CIPAV_PRINC and id 1 as F; swapping the texts
    // would invert the stored answer.
    RGCIPAVActivitePrinc = Choix("RGCIPAVActivitePrinc", {QStringLiteral("Oui "), QStringLiteral("Non")}, GBCIPAV);
    Grouper(RGCIPAVActivitePrinc, principale);
    cipav->addLayout(principale);
    CbxProfRglt = Case("CbxProfRglt", QStringLiteral("Prof. réglementée"), GBCIPAV);
    cipav->addWidget(CbxProfRglt);
    colonne->addWidget(GBCIPAV);

    auto* debut = new QHBoxLayout;
    debut->addWidget(new QLabel(QStringLiteral("Début de l'activité *"), this));
    EdDateDebAct = new TDateLiee(md_.DsEntreprise, QStringLiteral("DT_DEBUT_ACT"), this);
    EdDateDebAct->setObjectName(QStringLiteral("EdDateDebAct"));
    debut->addWidget(EdDateDebAct);
    colonne->addLayout(debut);

    CbxCGA = Case("CbxCGA", QStringLiteral("Membre d'une association agréée, le règlement par chèques est accepté"), this);
    CbxAccre = Case("CbxAccre", QStringLiteral("Bénéficiaire de l'ACRE"), this);
    CbxPrevLib = Case("CbxPrevLib", QStringLiteral("Versement libératoire de l'impôt"), this);
    CbxEntDOM = Case("CbxEntDOM", QStringLiteral("Entreprise située dans un département d'Outre-mer, à Saint-Martin ou à Saint-Barthélemy"), this);
    CbxEntMGR = Case("CbxEntMGR", QStringLiteral("Entreprise située en Guadeloupe, Martinique ou à la Réunion"), this);
    CbxAlsace = Case("CbxAlsace", QStringLiteral("Entreprise domiciliée en Alsace"), this);
    CbxMoselle = Case("CbxMoselle", QStringLiteral("Entreprise domiciliée en Moselle"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{CbxCGA, CbxAccre, CbxPrevLib, CbxEntDOM, CbxEntMGR, CbxAlsace, CbxMoselle})
        colonne->addWidget(w);

    // Takes the members by reference to pointer because it creates the three widgets and stores
    // them there. By value, the members would stay unset and the bindings below would use garbage
    // addresses.
    const auto registre = [this, colonne](QCheckBox*& c, const char* nc, const QString& texte, QLabel*& l, const char* nl, const QString& libelle,
                              QLineEdit*& e, const char* ne) {
        auto* ligne = new QHBoxLayout;
        c = Case(nc, texte, this);
        l = Libelle(nl, libelle, this);
        e = Saisie(ne, this);
        ligne->addWidget(c);
        ligne->addWidget(l);
        ligne->addWidget(e);
        colonne->addLayout(ligne);
    };
    registre(CbxRCS, "CbxRCS", QStringLiteral("Inscrit au Registre du Commerce et des Sociétés (RCS)"), LblNumRCS, "LblNumRCS",
        QStringLiteral("- N° RCS"), EdNumRCS, "EdNumRCS");
    registre(
        CbxRM, "CbxRM", QStringLiteral("Inscrit au Registre des Métiers (RM)"), LblNumRM, "LblNumRM", QStringLiteral("- N° RM"), EdNumRM, "EdNumRM");
    registre(CbxSSI, "CbxSSI", QStringLiteral("Rattachement à la SSI"), LblAnneeRattachementSSI, "LblAnneeRattachementSSI",
        QStringLiteral("Année de rattachement à la SSI"), EdAnneeRattachementSSI, "EdAnneeRattachementSSI");
    EdAnneeRattachementSSI->setMaxLength(4);

    auto* periode = new QHBoxLayout;
    periode->addWidget(new QLabel(QStringLiteral("Période de règlement des cotisations et impositions *"), this));
    RgPeriode = Choix("RgPeriode", {QStringLiteral("Trimestrielle"), QStringLiteral("Mensuelle")}, this);
    Grouper(RgPeriode, periode);
    colonne->addLayout(periode);
    auto* gestion = new QHBoxLayout;
    gestion->addWidget(new QLabel(QStringLiteral("Gestion de la TVA sur les ventes *"), this));
    RGApplicTVA = Choix("RGApplicTVA", {QStringLiteral("Débits"), QStringLiteral("Encaissements")}, this);
    Grouper(RGApplicTVA, gestion);
    // Id 1, Encaissements, is the initial choice. setChecked does not raise idClicked, so this
    // line writes nothing to GESTION_TVA; a click does.
    RGApplicTVA->button(1)->setChecked(true);
    colonne->addLayout(gestion);

    // Fills BtnPrec and BtnSuivant, which Reagir connects, so it must come before that call.
    colonne->addLayout(BoutonsEtape(BtnPrec, BtnSuivant));
    DefilerCorps(*this);

    const std::pair<QLineEdit*, const char*> edits[] = {
        {EdSIRET, "ENT_SIRET"},
        {EdSIREN, "ENT_SIREN"},
        {EdNAF, "ENT_NAF"},
        {EdNumTVA, "NUM_TVA"},
        {EdNumRCS, "NUM_RCS"},
        {EdNumRM, "NUM_RM"},
        {EdAnneeRattachementSSI, "ANNEE_SSI"},
    };
    for (const auto& [edit, c] : edits)
        binder_->Bind(edit, QLatin1String(c));
    // The RSI and CIPAV boxes are left out because they only feed the calculation of ACTIVITE.
    // CbxProfRglt is left out too: its click handler writes PROF_REGLEMENTEE itself.
    const std::pair<QCheckBox*, const char*> cases[] = {
        {CbxEnCoursImmat, "EN_COURS_IMMAT_SIRET"},
        {CbxAssujettiTVA, "ASSUJETTI_TVA"},
        {CbxCGA, "CGA"},
        {CbxAccre, "ACCRE"},
        {CbxPrevLib, "PREV_LIB"},
        {CbxEntDOM, "ENT_DOM"},
        {CbxEntMGR, "ENT_MGR"},
        {CbxAlsace, "ENT_ALSACE"},
        {CbxMoselle, "ENT_MOSELLE"},
        {CbxRCS, "ENT_RCS"},
        {CbxRM, "ENT_RM"},
        {CbxSSI, "SSI"},
    };
    for (const auto& [c, colonneLiee] : cases)
        binder_->Bind(c, QLatin1String(colonneLiee));
    // Comes last because connect needs each sender to exist already.
    Reagir();
}

// Flags are stored as the letters T and F. Callers compare with T, so an empty column counts as
// not ticked.
QString TFrmParam_Ecran_1bis::Valeur(const char* Colonne) const
{
    return md_.TblEntreprise.FieldByName(QLatin1String(Colonne)).AsString();
}

// The row must be in insert or edit state before a field is set, hence the first call. Nothing is
// posted here: the value stays pending in the row.
void TFrmParam_Ecran_1bis::Ecrire(const char* Colonne, const QVariant& V)
{
    TMdParamEcran::InsererOuEditer(md_.TblEntreprise);
    md_.TblEntreprise.FieldByName(QLatin1String(Colonne)).SetValue(V);
}

// Question is the end of a sentence that stops at "ne correspond pas", so it must start with "au"
// or "aux". A false answer makes the caller withdraw the location just ticked.
bool TFrmParam_Ecran_1bis::DemanderLocalisation(const QString& Question)
{
    return MessageDlgInfoAsk(QStringLiteral("ATTENTION, le code postal de l'adresse de votre entreprise ne correspond pas ") + Question, Confirmer);
}

// Listens to clicked and idClicked, not toggled, so handlers run for the user's actions and not
// when code calls setChecked. Any handler that changes another box must therefore also apply the
// consequences that box's own handler would have had.
void TFrmParam_Ecran_1bis::Reagir()
{
    // The lambdas outlive this function, so they capture these strings by value.
    const QString F = QStringLiteral("F");
    const QString T = QStringLiteral("T");
    // BtnAide is locked with the three fields because it writes ENT_NAF too. The columns are
    // emptied so that no old number remains, and ControlerEtCalculer skips the SIRET, SIREN and
    // NAF checks while the flag is T.
    connect(CbxEnCoursImmat, &QCheckBox::clicked, this, [this, F](bool coche) {
        for (QWidget* w : std::initializer_list<QWidget*>{EdSIRET, EdSIREN, EdNAF, BtnAide})
            w->setEnabled(!coche);
        if (coche)
            for (const char* c : {"ENT_SIRET", "ENT_SIREN", "ENT_NAF"})
                Ecrire(c, QString(QStringLiteral("")));
    });
    connect(BtnAide, &QPushButton::clicked, this, [this] {
        QString code, libelle;
        // Giving up the selection leaves both the stored code and the label as they were.
        if (!SelectCodeNAF(code, libelle))
            return;
        Ecrire("ENT_NAF", code);
        lblLibelleNAF->setText(libelle);
    });
    connect(BtnAideSiret, &QPushButton::clicked, this, [] { CreerFicheSelect(FrmAideSIRET); });
    connect(Btnaideactivite, &QPushButton::clicked, this,
        [] { QDesktopServices::openUrl(QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Aide_Choix_Activites.htm"))); });
    connect(CbxAssujettiTVA, &QCheckBox::clicked, this, [this](bool coche) {
        for (QWidget* w : std::initializer_list<QWidget*>{EdNumTVA, EdDateAssujettiTVA, LblNumTVA, LblDateAssujettissement})
            w->setEnabled(coche);
        // An empty QVariant makes the date null rather than some default day. The date control is
        // then told to show the column again.
        if (!coche) {
            Ecrire("NUM_TVA", QString(QStringLiteral("")));
            Ecrire("DATE_ASSUJETTI_TVA", QVariant());
            EdDateAssujettiTVA->Afficher();
        }
    });
    connect(RGEntCaisse, &QButtonGroup::idClicked, this, &TFrmParam_Ecran_1bis::ChoisirCaisse);
    // These two boxes exclude each other, yet both may be off and either goes with CbxRSIBiens, so
    // a radio group would not do. setChecked raises no clicked signal, so the two handlers cannot
    // call each other in a loop.
    connect(CbxRSIServ, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche)
            CbxRSIAL->setChecked(false);
    });
    connect(CbxRSIAL, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche)
            CbxRSIServ->setChecked(false);
    });
    connect(CbxCIPAVAL, &QCheckBox::clicked, this, [this](bool coche) {
        for (QAbstractButton* b : RGCIPAVActivitePrinc->buttons())
            b->setEnabled(coche);
        // An exclusive group refuses to untick its checked button. Exclusivity is lifted for the
        // loop, then restored so that the next click again allows one answer.
        if (!coche) {
            RGCIPAVActivitePrinc->setExclusive(false);
            for (QAbstractButton* b : RGCIPAVActivitePrinc->buttons())
                b->setChecked(false);
            RGCIPAVActivitePrinc->setExclusive(true);
        }
    });
    connect(RGCIPAVActivitePrinc, &QButtonGroup::idClicked, this, [this, T, F](int id) { Ecrire("ENT_CIPAV_PRINC", id == 0 ? T : F); });
    // A regulated profession rules out the SSI. Once unticked, the start date read from the row
    // decides: unknown or before 2018 reopens CbxSSI for the user, while a start on 15 March 2019
    // writes SSI T and ANNEE_SSI 2019.
    connect(CbxProfRglt, &QCheckBox::clicked, this, [this, T, F](bool coche) {
        const QDate debut = md_.TblEntreprise.FieldByName(QStringLiteral("DT_DEBUT_ACT")).AsDateTime().date();
        if (coche) {
            Ecrire("PROF_REGLEMENTEE", T);
            Ecrire("SSI", F);
            ActiverSSI(false, false);
        } else {
            Ecrire("PROF_REGLEMENTEE", F);
            if (!debut.isValid() || debut < QDate(2018, 1, 1)) {
                CbxSSI->setEnabled(true);
            } else {
                Ecrire("SSI", T);
                Ecrire("ANNEE_SSI", debut.year());
            }
        }
    });
    // Only opens or locks the year; the SSI flag itself travels through the binding of CbxSSI.
    connect(CbxSSI, &QCheckBox::clicked, this, [this](bool coche) {
        LblAnneeRattachementSSI->setEnabled(coche);
        EdAnneeRattachementSSI->setEnabled(coche);
    });
    // Unlike the SSI year, the register number is erased as soon as its box is unticked. The
    // column name is kept as a bare pointer, which is valid because the callers pass string
    // literals.
    const auto registre = [this](QCheckBox* c, QLabel* l, QLineEdit* e, const char* colonne) {
        connect(c, &QCheckBox::clicked, this, [this, l, e, colonne](bool coche) {
            l->setEnabled(coche);
            e->setEnabled(coche);
            if (!coche)
                Ecrire(colonne, QString(QStringLiteral("")));
        });
    };
    registre(CbxRCS, LblNumRCS, EdNumRCS, "NUM_RCS");
    registre(CbxRM, LblNumRM, EdNumRM, "NUM_RM");
    // Alsace, Moselle and overseas exclude one another, so the other locations are withdrawn
    // first. The postal code is compared last: 67000 gives "67" and passes silently, 75001 gives
    // "75" and asks, and a refusal writes ENT_ALSACE back to F.
    connect(CbxAlsace, &QCheckBox::clicked, this, [this, F](bool coche) {
        if (!coche)
            return;
        if (Valeur("ENT_MOSELLE") == QLatin1String("T"))
            Ecrire("ENT_MOSELLE", F);
        if (CbxEntDOM->isChecked()) {
            Ecrire("ENT_DOM", F);
            Ecrire("ENT_MGR", F);
            // Writing ENT_DOM does not raise the click of CbxEntDOM, whose handler would otherwise
            // reopen the ACRE box, so it is done here.
            CbxAccre->setEnabled(true);
        }
        const QString dep = Valeur("ENT_CP").left(2);
        if (dep != QLatin1String("67") && dep != QLatin1String("68") && !DemanderLocalisation(QStringLiteral("aux départements de l'Alsace")))
            Ecrire("ENT_ALSACE", F);
    });
    // Mirrors the Alsace handler with a single department: 57100 gives "57" and passes without a
    // question.
    connect(CbxMoselle, &QCheckBox::clicked, this, [this, F](bool coche) {
        if (!coche)
            return;
        if (Valeur("ENT_ALSACE") == QLatin1String("T"))
            Ecrire("ENT_ALSACE", F);
        if (CbxEntDOM->isChecked()) {
            Ecrire("ENT_DOM", F);
            Ecrire("ENT_MGR", F);
            CbxAccre->setEnabled(true);
        }
        if (Valeur("ENT_CP").left(2) != QLatin1String("57") && !DemanderLocalisation(QStringLiteral("au département de la Moselle")))
            Ecrire("ENT_MOSELLE", F);
    });
    // Overseas excludes ACRE and both eastern departments. ENT_MGR is a part of ENT_DOM: its box
    // opens only with this one and its flag falls when this one is unticked.
    connect(CbxEntDOM, &QCheckBox::clicked, this, [this, F](bool coche) {
        if (coche) {
            for (const char* c : {"ACCRE", "ENT_ALSACE", "ENT_MOSELLE"})
                Ecrire(c, F);
            Ecrire("DATE_DEB_ACCRE", QVariant());
        } else {
            Ecrire("ENT_MGR", F);
        }
        CbxEntMGR->setEnabled(coche);
        CbxAccre->setEnabled(!coche);
    });
    connect(CbxEntMGR, &QCheckBox::clicked, this, [this, F](bool coche) {
        if (!coche)
            return;
        for (const char* c : {"ENT_ALSACE", "ENT_MOSELLE"})
            if (Valeur(c) == QLatin1String("T"))
                Ecrire(c, F);
        // Three characters are needed here because overseas codes share their first two: 97110
        // gives "971" and passes, whereas 97300 gives "973" and asks for confirmation.
        const QString dep = Valeur("ENT_CP").left(3);
        if (dep != QLatin1String("971") && dep != QLatin1String("972") && dep != QLatin1String("974")
            && !DemanderLocalisation(QStringLiteral("aux départements de la Guadeloupe, la Martinique ou de le Réunion")))
            Ecrire("ENT_MGR", F);
    });
    connect(CbxPrevLib, &QCheckBox::clicked, this, [this, T, F](bool coche) {
        // Unticking is written at once; only ticking needs the user's confirmation.
        if (!coche) {
            Ecrire("PREV_LIB", F);
            return;
        }
        bool oui = MessageDlgInfoAsk(
            QStringLiteral("Pour prétendre au prélèvement libératoire, vous devez avoir opté pour le régime micro-social simplifié et "
                           "avoir un revenu fiscal de référence n'excédant pas 26 818 € par part de quotient familial en 2016"),
            Confirmer);
        Ecrire("PREV_LIB", oui ? T : F);
        if (CbxEntDOM->isChecked()) {
            oui = MessageDlgInfoAsk(QStringLiteral("Pour les auto-entreprises situées dans les DOM, le prélèvement libératoire n'est possible qu'à "
                                                   "l'issue de la période d'exonération"),
                Confirmer);
            Ecrire("PREV_LIB", oui ? T : F);
        }
    });
    connect(BtnSuivant, &QPushButton::clicked, this, &TFrmParam_Ecran_1bis::Suivant);
    // Going back skips ControlerEtCalculer, so an incomplete form does not hold the user here.
    connect(BtnPrec, &QPushButton::clicked, this, [this] { Terminer(TSortieAssistant::Precedent); });
    // GESTION_TVA belongs to QrParamGene, not to the company row, so Ecrire cannot serve. Id 0
    // stores D and id 1 stores E.
    connect(RGApplicTVA, &QButtonGroup::idClicked, this, [this](int id) {
        TMdParamEcran::InsererOuEditer(md_.QrParamGene);
        md_.QrParamGene.FieldByName(QStringLiteral("GESTION_TVA")).SetAsString(QLatin1String(id == 0 ? "D" : "E"));
    });
}

// Returns the ids ChoisirCaisse works with, 0 to 2, or -1 while no activity is chosen; callers
// must handle -1 before using it as an index.
int TFrmParam_Ecran_1bis::ChoixCaisse() const
{
    return RGEntCaisse->checkedId();
}

// The box and the year have separate locks because the box can be open while the year still waits
// for a tick. The checked state and the columns are left alone.
void TFrmParam_Ecran_1bis::ActiverSSI(bool CaseSSI, bool AnneeSSI)
{
    CbxSSI->setEnabled(CaseSSI);
    LblAnneeRattachementSSI->setEnabled(AnneeSSI);
    EdAnneeRattachementSSI->setEnabled(AnneeSSI);
}

// Stores the kind of activity, settles the SSI from it and the start date, then swaps the detail
// boxes. Choix must be 0, 1 or 2, as it indexes the letters directly: 2 stores C.
void TFrmParam_Ecran_1bis::ChoisirCaisse(int Choix)
{
    static const char* const lettres[] = {"A", "T", "C"};
    Ecrire("ENT_CAISSE", QLatin1String(lettres[Choix]));
    const QDateTime debut = md_.TblEntreprise.FieldByName(QStringLiteral("DT_DEBUT_ACT")).AsDateTime();
    // With no start date the year is 0, which ControlerEtCalculer treats as missing once the SSI
    // is ticked.
    const int annee = debut.isValid() ? debut.date().year() : 0;
    if (Choix < 2) {
        // Artisans and traders have no SSI choice here: the flag is forced to F and both controls
        // are locked.
        ActiverSSI(false, false);
        Ecrire("SSI", QStringLiteral("F"));
    } else if (!debut.isValid() || debut.date() < QDate(2018, 1, 1)) {
        // For a start before 2018, or none yet, the user decides, so the box opens unticked. The
        // year is filled with the start year all the same: a start in 2016 writes 2016, which the
        // check refuses if the SSI is then ticked, so the user must enter 2018 or later.
        ActiverSSI(true, false);
        Ecrire("SSI", QStringLiteral("F"));
        Ecrire("ANNEE_SSI", annee);
    } else {
        // From 1 January 2018 on, the answer follows from the data and both controls are locked: a
        // start in 2020 writes T and 2020, or F and 2020 for a regulated profession.
        ActiverSSI(false, false);
        Ecrire("SSI", QLatin1String(Valeur("PROF_REGLEMENTEE") == QLatin1String("T") ? "F" : "T"));
        Ecrire("ANNEE_SSI", annee);
    }
    GBRSI->setVisible(Choix < 2);
    GBCIPAV->setVisible(Choix == 2);
    // The group being hidden is emptied, since ControlerEtCalculer passes the boxes of both groups
    // to CalculCodeActivite and a forgotten tick would go along unseen.
    if (Choix < 2) {
        CbxCIPAVBiens->setChecked(false);
        CbxCIPAVAL->setChecked(false);
        RGCIPAVActivitePrinc->setExclusive(false);
        for (QAbstractButton* b : RGCIPAVActivitePrinc->buttons())
            b->setChecked(false);
        RGCIPAVActivitePrinc->setExclusive(true);
    } else {
        for (QCheckBox* c : {CbxRSIBiens, CbxRSIServ, CbxRSIAL})
            c->setChecked(false);
    }
}

// Runs at each showing, because the wizard can come back to this window and the row may have
// changed. The locks are rebuilt from the columns, as the click handlers do not run when values
// are loaded.
void TFrmParam_Ecran_1bis::showEvent(QShowEvent* event)
{
    TFenetreAssistant::showEvent(event);
    // Clears the exit chosen at the previous showing, which would otherwise still be there if the
    // window is shown again.
    Navigation = TSortieAssistant::Aucune;
    ColorerAvancer(BtnSuivant);
    ColorerAutre(BtnPrec);
    ColorerBouton(Btnaideactivite, BleuAide, BleuAideSurvol);
    const bool assujetti = Valeur("ASSUJETTI_TVA") == QLatin1String("T");
    for (QWidget* w : std::initializer_list<QWidget*>{EdNumTVA, EdDateAssujettiTVA, LblNumTVA, LblDateAssujettissement})
        w->setEnabled(assujetti);
    const bool ssi = Valeur("SSI") == QLatin1String("T");
    EdAnneeRattachementSSI->setEnabled(ssi);
    LblAnneeRattachementSSI->setEnabled(ssi);
    for (const auto& [colonne, edit, libelle] : {std::tuple{"ENT_RCS", EdNumRCS, LblNumRCS}, std::tuple{"ENT_RM", EdNumRM, LblNumRM}}) {
        const bool inscrit = Valeur(colonne) == QLatin1String("T");
        edit->setEnabled(inscrit);
        libelle->setEnabled(inscrit);
    }
    EdDateDebAct->Afficher();
    EdDateAssujettiTVA->Afficher();
    // Read here and not in the constructor because the wizard sets PrecedentExiste before each
    // showing.
    BtnPrec->setVisible(PrecedentExiste);
    BtnSuivant->setFocus(Qt::OtherFocusReason);
}

// Closing this window quits the wizard without a question.
void TFrmParam_Ecran_1bis::DemandeFermeture()
{
    Terminer(TSortieAssistant::Quitter);
}

// Stops at the first failure, points at the faulty control through Refuser and returns false.
// NAF_FORCER, DATE_DEB_ACCRE and ACTIVITE may already be written when a later check fails, so this
// must stay repeatable on the same row.
bool TFrmParam_Ecran_1bis::ControlerEtCalculer()
{
    TSQuery& e = md_.TblEntreprise;
    // Gives the field itself where its text is not enough: null test, display label, value before
    // the edit.
    const auto champ = [&e](const char* c) -> TField& { return e.FieldByName(QLatin1String(c)); };
    if (Valeur("EN_COURS_IMMAT_SIRET") != QLatin1String("T")) {
        const QString siret = Valeur("ENT_SIRET");
        // The comma runs Refuser first, then makes false the returned value; the same form serves
        // for the refusals below.
        if (ErreurChampAlphaNonRenseigne(champ("ENT_SIRET")))
            return Refuser(EdSIRET), false;
        if (const QString erreur = ErreurSIRET(siret); !erreur.isEmpty())
            return Refuser(EdSIRET, erreur), false;
        const QString siren = Valeur("ENT_SIREN");
        // The length is tested before the validity, so SIRENValide receives exactly nine
        // characters and a short number gets the more precise message.
        if (!siren.isEmpty() && siren.size() != 9)
            return Refuser(EdSIREN, QStringLiteral("Le numéro de SIREN doit faire 9 caractères")), false;
        if (!siren.isEmpty() && !SIRENValide(siren))
            return Refuser(EdSIREN, QStringLiteral("Le numéro de SIREN est incorrect, veuillez vérifier votre saisie.")), false;
        if (ErreurChampAlphaNonRenseigne(champ("ENT_NAF")))
            return Refuser(EdNAF), false;
        const QString naf = Valeur("ENT_NAF");
        if (naf.size() != 5)
            return Refuser(EdNAF, QStringLiteral("Le code NAF doit faire 5 caractères")), false;
        // The lookup is skipped when the user has already insisted on this very code. Changing the
        // code makes it differ from OldValue, so the new one is looked up even though NAF_FORCER
        // is still T.
        if (Valeur("NAF_FORCER") != QLatin1String("T") || naf != champ("ENT_NAF").OldValue().toString()) {
            // Closed first so that Open runs the query with the new code instead of keeping the
            // previous result.
            md_.QrTestCodeNAF.Close();
            md_.QrTestCodeNAF.ParamByName(QStringLiteral("Code")).SetAsString(naf);
            md_.QrTestCodeNAF.Open();
            if (md_.QrTestCodeNAF.IsEmpty()) {
                const bool oui
                    = MessageDlgInfoAsk(QStringLiteral("Le code NAF saisi est inconnu du référentiel contenu dans Ombrix Zozuv-Oridurud TVA"),
                        QStringLiteral("Confirmez vous votre saisie ?"));
                // The answer is stored in the row. An F makes the next pass look the code up and
                // ask again.
                Ecrire("NAF_FORCER", QLatin1String(oui ? "T" : "F"));
                if (!oui)
                    return Refuser(EdNAF), false;
            }
        }
    }
    // Tested before the copy below, so a null start date is not carried into another column.
    if (champ("DT_DEBUT_ACT").IsNull()) {
        MessageDlgErreur(QStringLiteral("Le champ \"<B>%1</B>\" est obligatoire").arg(champ("DT_DEBUT_ACT").DisplayLabel()));
        return Refuser(EdDateDebAct), false;
    }
    Ecrire("DATE_DEB_ACCRE", champ("DT_DEBUT_ACT").Value());
    if (ErreurChampAlphaNonRenseigne(champ("ENT_CAISSE")))
        return Refuser(RGEntCaisse->button(0)), false;
    const QString caisse = Valeur("ENT_CAISSE");
    // Takes the boxes as they stand on screen, since they have no column of their own. A negative
    // result means the combination gives no activity: the group matching the stored letter is
    // pointed out and ACTIVITE keeps its old value.
    const int code = CalculCodeActivite(caisse, CbxRSIBiens->isChecked(), CbxRSIServ->isChecked(), CbxRSIAL->isChecked(), CbxCIPAVBiens->isChecked(),
        CbxCIPAVAL->isChecked(), CbxEntDOM->isChecked(), CbxProfRglt->isChecked(), CbxSSI->isChecked());
    if (code < 0)
        return Refuser(caisse == QLatin1String("C") ? GBCIPAV : GBRSI, MessageTypeActivite(caisse)), false;
    Ecrire("ACTIVITE", code);
    // The main activity question applies only to a liberal profession with CbxCIPAVAL ticked, the
    // box whose handler opens these buttons.
    if (caisse == QLatin1String("C") && CbxCIPAVAL->isChecked() && ErreurChampAlphaNonRenseigne(champ("ENT_CIPAV_PRINC")))
        return Refuser(RGCIPAVActivitePrinc->button(0)), false;
    if (Valeur("SSI") == QLatin1String("T")) {
        // Zero is tested before the lower limit, otherwise a missing year would be reported as too
        // early. 2017 is refused, 2018 accepted.
        const int annee = champ("ANNEE_SSI").AsInteger();
        if (annee == 0)
            return Refuser(
                       EdAnneeRattachementSSI, QStringLiteral("L'année de rattachement à la SSI est obligatoire, Veuillez vérifier votre saisie")),
                   false;
        if (annee < 2018)
            return Refuser(EdAnneeRattachementSSI,
                       QStringLiteral("L'année de rattachement à la SSI ne peut être antérieur à 2018, veuillez vérifier votre saisie")),
                   false;
    }
    // The hook may be unset, in which case nothing is recalculated. It must follow the writing of
    // ACTIVITE and the SSI checks, whose values it works from, and it runs again if a later check
    // sends the user back.
    if (RecalculTauxCotisations)
        RecalculTauxCotisations(ValeursCotisations(e));
    // The text is trimmed, so a number made of spaces counts as missing.
    if (Valeur("ENT_RM") == QLatin1String("T") && Valeur("NUM_RM").trimmed().isEmpty())
        return Refuser(EdNumRM,
                   QStringLiteral("Le numéro d'immatriculation au répertoire des métiers (RM) est obligatoire si vous cochez la case \"Inscrit "
                                  "au répertoire des métiers...\", veuillez vérifier votre saisie")),
               false;
    if (Valeur("ENT_RCS") == QLatin1String("T") && Valeur("NUM_RCS").trimmed().isEmpty())
        return Refuser(EdNumRCS,
                   QStringLiteral("Le numéro d'immatriculation au registre du commerce et des sociétés (RCS) est obligatoire si vous cochez la "
                                  "case \"Inscrit au Registre du commerce et des sociétés...\", veuillez vérifier votre saisie")),
               false;
    // checkedId is -1 as long as neither period is chosen.
    if (RgPeriode->checkedId() < 0)
        return Refuser(RgPeriode->button(0),
                   QStringLiteral("Vous devez préciser la période choisie pour le calcul et le paiement des cotisations sociales & fiscales")),
               false;
    if (Valeur("ASSUJETTI_TVA") == QLatin1String("T")) {
        if (Valeur("NUM_TVA").trimmed().isEmpty())
            return Refuser(EdNumTVA,
                       QStringLiteral("Le numéro de TVA est obligatoire si vous cochez la case \"Redevable de la TVA\", veuillez vérifier votre "
                                      "saisie")),
                   false;
        const QDateTime date = champ("DATE_ASSUJETTI_TVA").AsDateTime();
        // An invalid date is refused first, because its day would be 0 and would trigger the
        // message about the first of the month. Then 1 March passes and 15 March does not.
        if (!date.isValid())
            return Refuser(EdDateAssujettiTVA, QStringLiteral("Vous devez renseigner la date à laquelle vous devenez redevable de la TVA")), false;
        if (date.date().day() != 1)
            return Refuser(
                       EdDateAssujettiTVA, QStringLiteral("La date de début à laquelle vous devenez redevable la TVA doit être le 1er jour du mois")),
                   false;
    }
    return true;
}

// The order of the tests matters: the binder and both date controls must put their input in the
// row before ControlerEtCalculer reads it. The first failure stops the chain and the window stays
// open.
void TFrmParam_Ecran_1bis::Suivant()
{
    if (!binder_->UpdateRecord() || !EdDateDebAct->Ecrire() || !EdDateAssujettiTVA->Ecrire() || !ControlerEtCalculer())
        return;
    // A number is kept only with its register ticked, whatever the row held before.
    for (const auto& [inscription, numero] : {std::pair{"ENT_RCS", "NUM_RCS"}, std::pair{"ENT_RM", "NUM_RM"}})
        if (Valeur(inscription) != QLatin1String("T") && !Valeur(numero).isEmpty())
            Ecrire(numero, QString(QStringLiteral("")));
    // If the personal-services window already exists, it comes next without asking. Otherwise the
    // answer decides, and it must be stored before Terminer, since the wizard reads it after the
    // window ends.
    VersServicesPersonne = FenetreServicesExiste;
    if (!FenetreServicesExiste) {
        VersServicesPersonne = MessageDlgInfoAsk(QStringLiteral("Avez-vous une activité de Services à la Personne ?"), QString());
        TMdParamEcran::InsererOuEditer(md_.QrServPers);
        if (!VersServicesPersonne)
            TMdParamEcran::InsererOuEditer(md_.QrParamGene);
    }
    Terminer(TSortieAssistant::Suivant);
}
