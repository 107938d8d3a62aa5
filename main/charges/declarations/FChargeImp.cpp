/*
 * Builds one dialog whose columns, totals and boxes depend on the activity, then fills it when it
 * is shown. The constructor only creates the controls and leaves null those the activity lacks;
 * showEvent reopens the company query, then fills in the settings and the totals. The rows come
 * from the data module's client dataset, which the grid, the totals and the detail window share,
 * so moving its cursor in one place affects the others. AfficherChargeImp chooses the subclass
 * from the activity code and runs it modally.
 */
#include "FChargeImp.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "DetailCotisations.h"
#include "FDetailCot.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "MCharges.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// Rounds before formatting, so the number of decimals kept is set by the caller and not by the
// pattern.
QString Total(double Valeur, int Decimales)
{
    return FormatFloat(FormatMontant, arrondi(Valeur, Decimales)).trimmed();
}

// Makes a box that only displays a setting: it ignores the mouse and cannot take the focus, so the
// user cannot change it, yet it keeps the look of an enabled box. AfficherActivites still sets it
// from code.
QCheckBox* Case(QWidget* Parent, const char* Nom, const QString& Libelle)
{
    auto* c = new QCheckBox(Libelle, Parent);
    c->setObjectName(QLatin1String(Nom));
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

} // namespace

TFrmChargeImpBase::TFrmChargeImpBase(TActiviteCharges Activite, TMdCharges* Md, const QDate& D1, const QDate& D2, QWidget* parent)
    : QDialog(parent)
    , activite_(Activite)
    , md_(Md)
    , d1_(D1)
    , d2_(D2)
{
    // Indexed by the enum value, so the names must stay in the order Biens, BiensServices,
    // Services.
    static const char* const noms[] = {"FrmChargeImp_Biens", "FrmChargeImp", "FrmChargeImp_Serv"};
    setObjectName(QLatin1String(noms[int(Activite)]));
    // The dialog frees itself once closed, so it must be created with new and not be used after
    // exec returns.
    setAttribute(Qt::WA_DeleteOnClose);
    // The mixed activity makes both flags true; each of the two others makes one of them false.
    const bool biens = Activite != TActiviteCharges::Services;
    const bool services = Activite != TActiviteCharges::Biens;

    TClientDataSet& lignes = Md->CdsChrgImp;
    // The formats are set on the fields of the shared dataset, not on the grid.
    for (const char* date : {"PERIODE_DU", "PERIODE_AU"})
        FormaterDate(Champ(lignes, date));
    for (const char* montant :
        {"MNT_TOT_BIENS_R", "MNT_TOT_SERV_R", "MNT_CHRG_SOC_BIENS", "MNT_CHRG_SOC_SERV", "MNT_CHRG_FORM_PRO", "MNT_FRAIS_CHAMBRE"})
        FormaterChamp(Champ(lignes, montant), FormatMontantZeroVide, QStringLiteral("0.00"));
    // Titles match columns by position, so each addition to one list needs the same addition to
    // the other.
    QStringList colonnes{QStringLiteral("PERIODE_DU"), QStringLiteral("PERIODE_AU")};
    QStringList titres{QStringLiteral("Du"), QStringLiteral("Au")};
    if (biens) {
        colonnes << QStringLiteral("MNT_TOT_BIENS_R") << QStringLiteral("MNT_CHRG_SOC_BIENS");
        titres << QStringLiteral("Biens") << QStringLiteral("Cotisations Soc.");
    }
    if (services) {
        colonnes << QStringLiteral("MNT_TOT_SERV_R") << QStringLiteral("MNT_CHRG_SOC_SERV");
        titres << QStringLiteral("Services") << QStringLiteral("Cotisations Soc.");
    }
    colonnes << QStringLiteral("MNT_CHRG_FORM_PRO") << QStringLiteral("MNT_FRAIS_CHAMBRE");
    titres << QStringLiteral("C.F.P.") << QStringLiteral("Frais Chambre");
    auto* modele = new DataSetModel(&lignes, this);
    modele->SetColumns(colonnes, titres);
    DbgChrgImp = new TGrille(QStringLiteral("DbgChrgImp"), &lignes, modele, this);

    auto* totaux = new QFormLayout;
    // Adds a captioned row to the totals and returns its label; the object name repeats the
    // member's name.
    const auto total = [this, totaux](const char* Nom, const QString& Libelle) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(Nom));
        totaux->addRow(Libelle, l);
        return l;
    };
    // Labels of an absent activity stay null. AfficherTotaux relies on this, both to skip their
    // text and to leave that activity's contributions out of the sums.
    if (biens) {
        LblTotBiens = total("LblTotBiens", QStringLiteral("Biens :"));
        LblTotCSBiens = total("LblTotCSBiens", QStringLiteral("Cotisations Soc. (Biens) :"));
    }
    if (services) {
        LblTotServ = total("LblTotServ", QStringLiteral("Services :"));
        LblTotCSServ = total("LblTotCSServ", QStringLiteral("Cotisations Soc. (Services) :"));
    }
    LblTotMntForm = total("LblTotMntForm", QStringLiteral("C.F.P. :"));
    LblTotMntFC = total("LblTotMntFC", QStringLiteral("Frais Chambre :"));
    // The training and chamber amounts each have a second label in this group, filled with the
    // same figure as the first.
    LblMntTotChrgSoc = total("LblMntTotChrgSoc", QStringLiteral("Cotisations sociales"));
    LblMntTotFP = total("LblMntTotFP", QStringLiteral("Contribution F.P. :"));
    LblMntTotFC = total("LblMntTotFC", QStringLiteral("Frais de Chambre :"));
    LblTotalCharges = total("LblTotalCharges", QStringLiteral("Total des cotisations :"));

    CbxAccre = Case(this, "CbxAccre", QStringLiteral("Bénéficiaire de l'ACRE"));
    CbxPrevLib = Case(this, "CbxPrevLib", QStringLiteral("Prélèvement libératoire de l'impôt"));
    CbxDom = Case(this, "CbxDom", QStringLiteral("Entreprise située dans un DOM, à St-Martin ou à St Barthélemy"));
    LblEntCaisse = new QLabel(this);
    LblEntCaisse->setObjectName(QStringLiteral("RGEntCaisse"));
    LblDateDebAccre = new QLabel(this);
    LblDateDebAccre->setObjectName(QStringLiteral("LblDateDebAccre"));
    GBRSI = new QGroupBox(QStringLiteral("Activités "), this);
    GBRSI->setObjectName(QStringLiteral("GBRSI"));
    CbxRSIBiens = Case(GBRSI, "CbxRSIBiens", QStringLiteral("Vente de marchandises - prestations d'hébergement"));
    CbxRSIServ = Case(GBRSI, "CbxRSIServ",
        Activite == TActiviteCharges::BiensServices ? QStringLiteral("Prestations de services de natures commerciales ou artisanal.")
                                                    : QStringLiteral("Prestations de services de natures commerciales ou artisanales"));
    CbxRSIAL = Case(GBRSI, "CbxRSIAL", QStringLiteral("Activités libérales"));
    auto* rsi = new QVBoxLayout(GBRSI);
    for (QCheckBox* c : {CbxRSIBiens, CbxRSIServ, CbxRSIAL})
        rsi->addWidget(c);
    GBCIPAV = new QGroupBox(QStringLiteral("Activités"), this);
    GBCIPAV->setObjectName(QStringLiteral("GBCIPAV"));
    CbxCIPAVBiens = Case(GBCIPAV, "CbxCIPAVBiens", QStringLiteral("Vente de marchandises - prestations d'hébergement"));
    CbxCIPAVAL = Case(GBCIPAV, "CbxCIPAVAL", QStringLiteral("Activités libérales"));
    RGCIPAVActivitePrinc = new QLabel(GBCIPAV);
    RGCIPAVActivitePrinc->setObjectName(QStringLiteral("RGCIPAVActivitePrinc"));
    auto* cipav = new QVBoxLayout(GBCIPAV);
    cipav->addWidget(CbxCIPAVBiens);
    cipav->addWidget(CbxCIPAVAL);
    // Only the mixed window has this box; elsewhere the pointer stays null and AfficherActivites
    // tests it.
    if (Activite == TActiviteCharges::BiensServices) {
        CbxProfRglt = Case(GBCIPAV, "CbxProfRglt", QStringLiteral("Prof. réglementée"));
        cipav->addWidget(CbxProfRglt);
    }
    cipav->addWidget(RGCIPAVActivitePrinc);

    BtnAfficherDetail = BoutonVerre(this, QStringLiteral("BtnAfficherDetail"), QStringLiteral("Détail Calcul"), BleuRepos, BleuSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAfficherDetail, &QPushButton::clicked, this, [this] {
        ExecuterCommande([this] {
            // The detail opens on the row that is current in the grid, and an empty list opens
            // nothing.
            TClientDataSet& l = md_->CdsChrgImp;
            if (l.IsEmpty())
                return;
            // Mode 0 keeps the previous and next buttons of the detail window visible. Passing the
            // dataset lets these buttons walk through the same rows, which also moves the current
            // row here.
            AfficherDetailCot(this, Champ(l, "PERIODE_DU").AsDateTime().date(), Champ(l, "PERIODE_AU").AsDateTime().date(),
                Champ(l, "MNT_TOT_BIENS_R").AsFloat(), Champ(l, "MNT_TOT_SERV_R").AsFloat(), 0, &l);
        });
    });

    auto* reglages = new QVBoxLayout;
    // The element type is spelled out because the list mixes check boxes, labels and group boxes,
    // from which the compiler could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{CbxAccre, LblDateDebAccre, CbxPrevLib, CbxDom, LblEntCaisse, GBRSI, GBCIPAV})
        reglages->addWidget(w);
    reglages->addStretch();
    auto* milieu = new QHBoxLayout;
    milieu->addWidget(DbgChrgImp, 3);
    milieu->addLayout(reglages, 2);
    auto* bas = new QHBoxLayout;
    bas->addLayout(totaux);
    bas->addStretch();
    bas->addWidget(BtnAfficherDetail);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(milieu, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 560});
}

TFrmChargeImpBase::~TFrmChargeImpBase() = default;

void TFrmChargeImpBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first date is tested: a caller without a period passes an invalid D1 and gets the
    // general title.
    setWindowTitle(d1_.isValid() ? QStringLiteral("Cotisations sur la période du ") + d1_.toString(QStringLiteral("dd/MM/yyyy"))
                + QStringLiteral(" au ") + d2_.toString(QStringLiteral("dd/MM/yyyy"))
                                 : QStringLiteral("Détails des cotisations sur la période de déclaration"));
    // AfficherActivites reads this query, so it has to be reopened first.
    Rouvrir(md_->QrEntreprise);
    AfficherActivites();
    AfficherTotaux();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// Adds up the rows in a single pass, then writes the labels. Rounding is applied to the sums and
// not row by row: two rows of 10.4 give 21, not 20.
void TFrmChargeImpBase::AfficherTotaux()
{
    TClientDataSet& l = md_->CdsChrgImp;
    double biens = 0, services = 0, csBiens = 0, csServ = 0, formation = 0, frais = 0, totBiens = 0, totServ = 0;
    for (l.First(); !l.Eof(); l.Next()) {
        biens += Champ(l, "MNT_TOT_BIENS_R").AsFloat();
        services += Champ(l, "MNT_TOT_SERV_R").AsFloat();
        csBiens += Champ(l, "MNT_CHRG_SOC_BIENS").AsFloat();
        csServ += Champ(l, "MNT_CHRG_SOC_SERV").AsFloat();
        formation += Champ(l, "MNT_CHRG_FORM_PRO").AsFloat();
        frais += Champ(l, "MNT_FRAIS_CHAMBRE").AsFloat();
        totBiens += Champ(l, "MNT_TOT_CHRG_BIENS").AsFloat();
        totServ += Champ(l, "MNT_TOT_CHRG_SERV").AsFloat();
    }
    // The loop leaves the cursor past the last row; going back to the first gives the grid and the
    // detail button a current row again.
    l.First();
    // Turnover is rounded to whole euros in the mixed window and to cents in the two others:
    // 1234.56 becomes 1235 in the former and stays 1234.56 in the latter.
    const bool mixte = activite_ == TActiviteCharges::BiensServices;
    if (LblTotBiens)
        LblTotBiens->setText(Total(biens, mixte ? 0 : 2));
    if (LblTotServ)
        LblTotServ->setText(Total(services, mixte ? 0 : 2));
    if (LblTotCSBiens)
        LblTotCSBiens->setText(Total(csBiens, 0));
    if (LblTotCSServ)
        LblTotCSServ->setText(Total(csServ, 0));
    for (QLabel* f : {LblTotMntForm, LblMntTotFP})
        f->setText(Total(formation, 0));
    for (QLabel* f : {LblTotMntFC, LblMntTotFC})
        f->setText(Total(frais, 0));
    // The null labels act as the activity filter here: in the goods window, contributions on
    // services found in the rows are not counted.
    const double cs = (LblTotCSBiens ? csBiens : 0) + (LblTotCSServ ? csServ : 0);
    // This sum comes from the MNT_TOT_CHRG columns, not from the MNT_CHRG_SOC columns behind cs,
    // so the grand total is not built from the social contributions label.
    const double tot = (LblTotCSBiens ? totBiens : 0) + (LblTotCSServ ? totServ : 0);
    LblMntTotChrgSoc->setText(Total(cs, 0));
    // The sum is rounded once at the end, so it can differ from the displayed parts: 10.4 for each
    // of the three terms shows 31, while each one rounds to 10.
    LblTotalCharges->setText(Total(frais + formation + tot, 0));
}

// Translates the company's row into boxes and captions. Without a row the controls stay as the
// constructor made them.
void TFrmChargeImpBase::AfficherActivites()
{
    const TSQuery& e = md_->QrEntreprise;
    if (e.IsEmpty())
        return;
    CbxAccre->setChecked(Champ(e, "ACCRE").AsString() == oui);
    CbxPrevLib->setChecked(Champ(e, "PREV_LIB").AsString() == oui);
    CbxDom->setChecked(Champ(e, "ENT_DOM").AsString() == oui);
    // The date is hidden when the ACRE box is not ticked, although its text is still set.
    LblDateDebAccre->setVisible(CbxAccre->isChecked());
    LblDateDebAccre->setText(QStringLiteral("Date de début du bénéfice de l'ACRE : ")
        + Champ(e, "DATE_DEB_ACCRE").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    const QString caisse = Champ(e, "ENT_CAISSE").AsString();
    const int code = Champ(e, "ACTIVITE").AsInteger();
    LblEntCaisse->setText(QStringLiteral("Activité déclarée : ")
        + (caisse == QLatin1String("A")        ? QStringLiteral("Artisan")
                : caisse == QLatin1String("T") ? QStringLiteral("Commerçant")
                : caisse == QLatin1String("C") ? QStringLiteral("Prof. libérale")
                                               : QString()));
    // At most one of the two activity groups is shown, according to the fund letter; an empty
    // letter hides both.
    if (caisse.isEmpty()) {
        GBRSI->hide();
        GBCIPAV->hide();
    } else if (caisse == QLatin1String("A") || caisse == QLatin1String("T")) {
        GBRSI->show();
        GBCIPAV->hide();
        // Below 40 the last digit tells the activities: 20 ticks goods, 21 goods and services, 22
        // goods and liberal, 23 services, 24 liberal. From 40 on, the three boxes are cleared.
        const int unite = code % 10;
        CbxRSIBiens->setChecked(code < 40 && unite <= 2);
        CbxRSIServ->setChecked(code < 40 && (unite == 1 || unite == 3));
        CbxRSIAL->setChecked(code < 40 && (unite == 2 || unite == 4));
    } else if (caisse == QLatin1String("C")) {
        GBCIPAV->show();
        GBRSI->hide();
        // The codes 6, 16, 46, 56 and 66 stand in both lists and tick both boxes. Code 5 ticks
        // goods only, and code 7 liberal only.
        CbxCIPAVBiens->setChecked(CodeParmi(code, {5, 15, 45, 55, 65, 6, 16, 46, 56, 66}));
        CbxCIPAVAL->setChecked(CodeParmi(code, {6, 16, 46, 56, 66, 7, 17, 47, 57, 67}));
        // The goods-only codes have no second activity to rank, so the main activity caption is
        // greyed for them.
        RGCIPAVActivitePrinc->setEnabled(!CodeParmi(code, {5, 15, 45, 55, 65}));
        RGCIPAVActivitePrinc->setText(QStringLiteral("Activité principale : ")
            + (Champ(e, "ENT_CIPAV_PRINC").AsString() == oui ? QStringLiteral("Oui") : QStringLiteral("Non")));
        if (CbxProfRglt)
            CbxProfRglt->setChecked(CodeParmi(code, {45, 46, 47, 55, 56, 57}));
    }
}

void AfficherChargeImp(QWidget* Owner, TMdCharges* Md, const QDate& D1, const QDate& D2)
{
    TFrmChargeImpBase* fenetre = nullptr;
    // Without a company the code is -1, which belongs to no group, so the function returns without
    // a window.
    switch (GroupeActivite(Entreprise ? Entreprise->WActivite() : -1)) {
    case 0:
        fenetre = new TFrmChargeImp_Biens(Md, D1, D2, Owner);
        break;
    case 1:
        fenetre = new TFrmChargeImp(Md, D1, D2, Owner);
        break;
    case 2:
        fenetre = new TFrmChargeImp_Serv(Md, D1, D2, Owner);
        break;
    default:
        return;
    }
    // The dialog deletes itself on closing, so nothing may use the pointer after this call.
    fenetre->exec();
}
