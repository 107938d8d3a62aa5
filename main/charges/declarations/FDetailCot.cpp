/*
 * Shows how the contributions of one period are worked out, line by line, with rates, amounts and
 * ACRE periods. The constructor lays out the lines for the chosen variant; showEvent then fills
 * the ACRE dates, greys the lines that do not concern the activity and displays the period it was
 * given. The previous and next buttons move the caller's dataset and display its new row through
 * the same AfficherDetailPeriode. AfficherDetailCot is the entry point that picks the variant from
 * the activity start.
 */
#include "FDetailCot.h"

#include "BoutonVerre.h"
#include "DataSet.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// The three sections of a pattern serve positive, negative and zero values, so a zero turnover
// reads "- €".
const QString FormatCA = QStringLiteral("### ##0.00 €;-### ##0.00 €;- €");
const QString FormatTaux = QStringLiteral("##0.00 %;-##0.00 %;- %");
// Chamber fee rates are shown with three decimals, the other rates with two.
const QString FormatTauxFC = QStringLiteral("##0.000 %;-##0.000 %;- %");
const QString FormatEuros = QStringLiteral("### ##0 €;-### ##0 €;- €");
// The zero sections of the goods contribution and the training contribution read "- %".
const QString FormatEurosPourcent = QStringLiteral("### ##0 €;-### ##0 €;- %");

// The pattern keeps a blank for the thousands even under a thousand: the label starts at its digits.
void Ecrire(QLabel* Label, const QString& Format, double Valeur)
{
    Label->setText(FormatFloat(Format, Valeur).trimmed());
}

QString Jour(const QDate& D)
{
    return D.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The two public constructors only choose the variant and leave the building to the third one.
TFrmDetailCot::TFrmDetailCot(QWidget* owner, const QDate& Du, const QDate& Au, double Biens, double Services, int Mode, TDataSet* Source)
    : TFrmDetailCot(DetailCot, owner, Du, Au, Biens, Services, Mode, Source)
{
}

TFrmDetailCot_2020::TFrmDetailCot_2020(QWidget* owner, const QDate& Du, const QDate& Au, double Biens, double Services, int Mode, TDataSet* Source)
    : TFrmDetailCot(DetailCot2020, owner, Du, Au, Biens, Services, Mode, Source)
{
}

TFrmDetailCot::TFrmDetailCot(
    const TVarianteDetail& Variante, QWidget* owner, const QDate& Du, const QDate& Au, double Biens, double Services, int Mode, TDataSet* Source)
    : QDialog(owner)
    , variante_(Variante)
    , du_(Du)
    , au_(Au)
    , biens_(Biens)
    , services_(Services)
    , mode_(Mode)
    , source_(Source)
{
    setObjectName(QStringLiteral("FrmDetailCot"));
    setWindowTitle(QStringLiteral("Détail du calcul des cotisations"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The global points to the latest detail window created; the destructor resets it.
    FrmDetailCot = this;
    const auto label = [this](const char* Nom, const QString& Texte = {}) {
        auto* l = new QLabel(Texte, this);
        l->setObjectName(QLatin1String(Nom));
        return l;
    };
    auto* grille = new QGridLayout;
    int rang = 0;
    // Adds one row to the grid and returns its controls, so that the whole line can be greyed
    // together. The word "Soit" and the amount exist only when an amount label is passed. The
    // shared counter rang places each call under the previous one.
    const auto ligne = [&](const QString& Legende, QLabel* Valeur, QLabel* Montant = nullptr) {
        auto* legende = new QLabel(Legende, this);
        grille->addWidget(legende, rang, 0);
        grille->addWidget(Valeur, rang, 1);
        std::vector<QLabel*> controles{legende, Valeur};
        if (Montant) {
            auto* soit = new QLabel(QStringLiteral("Soit"), this);
            grille->addWidget(soit, rang, 2);
            grille->addWidget(Montant, rang, 3);
            controles.insert(controles.end(), {soit, Montant});
        }
        ++rang;
        return controles;
    };
    LblPeriodeDu = label("LblPeriodeDu");
    LblPeriodeAu = label("LblPeriodeAu");
    LblBiens = label("LblBiens");
    LblServices = label("LblServices");
    ligne(QStringLiteral("Vente de biens"), LblBiens);
    ligne(QStringLiteral("Prestations de services"), LblServices);
    LblCotBiens = label("LblCotBiens");
    LblMntCotBiens = label("LblMntCotBiens");
    LblCotServices = label("LblCotServices");
    LblMntCotServices = label("LblMntCotServices");
    LblImpBiens = label("LblImpBiens");
    LblMntImpBiens = label("LblMntImpBiens");
    LblImpServices = label("LblImpServices");
    LblMntImpServices = label("LblMntImpServices");
    LblFCBiens = label("LblFCBiens");
    LblMntFCBiens = label("LblMntFCBiens");
    LblFCServices = label("LblFCServices");
    LblMntFCServices = label("LblMntFCServices");
    LblCFP = label("LblCFP");
    LblMntCFP = label("LblMntCFP");
    // The order counts twice. A braced list is evaluated from left to right, which fixes the rows
    // on screen, and AppliquerActivite pairs the first six entries with its flags by index.
    lignes_ = {ligne(QStringLiteral("Taux de cotisations sociales (Biens)"), LblCotBiens, LblMntCotBiens),
        ligne(QStringLiteral("Taux de cotisations sociales (Services)"), LblCotServices, LblMntCotServices),
        ligne(QStringLiteral("Taux de cotisations fiscales (Biens)"), LblImpBiens, LblMntImpBiens),
        ligne(QStringLiteral("Taux de cotisations fiscales (Services)"), LblImpServices, LblMntImpServices),
        ligne(QStringLiteral("Taux Frais de Chambre (Biens)"), LblFCBiens, LblMntFCBiens),
        ligne(QStringLiteral("Taux Frais de Chambre (Services)"), LblFCServices, LblMntFCServices),
        ligne(QStringLiteral("Taux C.F.P."), LblCFP, LblMntCFP)};
    LblMntTotal = label("LblMntTotal");
    ligne(QStringLiteral("Montant Total"), LblMntTotal);
    static const char* const nomsAccre[] = {"LblPremierePeriode", "LblSecondePeriode", "LblTroisiemePeriode"};
    // The older variant gets three ACRE lines numbered by year, the newer one a single line
    // without a number.
    for (int i = 0; i < Variante.PeriodesAccre; ++i) {
        LblPeriodesAccre.push_back(label(nomsAccre[i]));
        ligne(Variante.PeriodesAccre == 1 ? QStringLiteral("Période de bénéfice de l'ACRE") : QStringLiteral("Accre (Année %1)").arg(i + 1),
            LblPeriodesAccre.back());
    }

    BtnPrecedent = BoutonVerre(this, QStringLiteral("BtnPrecedent"), QStringLiteral("Période précédente"), GrisRepos, GrisSurvol);
    BtnSuivant = BoutonVerre(this, QStringLiteral("BtnSuivant"), QStringLiteral("Période suivante"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnPrecedent, &QPushButton::clicked, this, [this] { Deplacer(false); });
    connect(BtnSuivant, &QPushButton::clicked, this, [this] { Deplacer(true); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* periode = new QHBoxLayout;
    periode->addWidget(new QLabel(QStringLiteral("Période du "), this));
    periode->addWidget(LblPeriodeDu);
    periode->addWidget(new QLabel(QStringLiteral("au"), this));
    periode->addWidget(LblPeriodeAu);
    periode->addStretch();
    auto* bas = new QHBoxLayout;
    bas->addWidget(BtnPrecedent);
    bas->addWidget(BtnSuivant);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(periode);
    page->addLayout(grille);
    page->addStretch();
    page->addLayout(bas);
    TaillerFenetre(*this, {620, 480});
}

TFrmDetailCot::~TFrmDetailCot()
{
    // Tested first because a later window may have taken over the global, which must not be
    // cleared in that case.
    if (FrmDetailCot == this)
        FrmDetailCot = nullptr;
}

void TFrmDetailCot::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    AfficherAccre();
    // AppliquerActivite reads the company without testing it, so this check is its precondition.
    if (Entreprise)
        AppliquerActivite(Entreprise->WActivite());
    // The argument order is services, goods, end, start, the reverse of the constructor's; both
    // pairs have matching types, so the compiler would not catch a swap.
    AfficherDetailPeriode(services_, biens_, au_, du_);
    // In mode 2 the window stays on the period it was given.
    BtnPrecedent->setVisible(mode_ != 2);
    BtnSuivant->setVisible(mode_ != 2);
}

void TFrmDetailCot::AfficherAccre()
{
    const bool accre = Entreprise && Entreprise->WAccre();
    // Texts are cleared before the early return, so a company without ACRE shows greyed, empty
    // lines.
    for (QLabel* l : LblPeriodesAccre) {
        l->clear();
        l->setEnabled(accre);
    }
    if (!accre)
        return;
    // The procedure follows the same count as the labels: with one label only DATE_FIN_1 is read,
    // with three all the end dates are.
    TStoredProc& dates = ExecuterProcedure(variante_.PeriodesAccre == 1 ? MdBaseFactDev->SpAccreDates_2020 : MdBaseFactDev->SpAccreDates, {});
    static const char* const fins[] = {"DATE_FIN_1", "DATE_FIN_2", "DATE_FIN_3"};
    QDate debut = Entreprise->WDtDebutAct().date();
    for (size_t i = 0; i < LblPeriodesAccre.size(); ++i) {
        const QDate fin = dates.ParamByName(QLatin1String(fins[i])).AsDateTime().date();
        LblPeriodesAccre[i]->setText(QStringLiteral("Du ") + Jour(debut) + QStringLiteral(" au ") + Jour(fin));
        // Only the ends come from the database; each further period starts on the day after the
        // previous end. An end on 31/03/2019 makes the next one start on 01/04/2019.
        debut = fin.addDays(1);
    }
}

void TFrmDetailCot::AppliquerActivite(int Activite)
{
    const int groupe = GroupeActivite(Activite);
    // A code outside the groups leaves the lines enabled as they were.
    if (groupe < 0)
        return;
    const bool prevLib = Entreprise->WPrevLib();
    const bool biens = groupe != 2;
    const bool services = groupe != 0;
    // Some codes owe no chamber fee on part of their sales. Code 6 sells both but has only the
    // services fee line active, code 2 only the goods one, and code 15 neither.
    const bool fcBiens = (groupe == 0 && !CodeParmi(Activite, {15, 55})) || (groupe == 1 && !CodeParmi(Activite, {6, 16, 46, 56, 66}));
    const bool fcServices = (groupe == 1 && Activite != 2) || (groupe == 2 && !CodeParmi(Activite, {4, 7, 14, 17, 24, 34, 47, 57, 67}));
    const bool actives[] = {biens, services, biens && prevLib, services && prevLib, fcBiens, fcServices};
    // The flags cover six of the seven lines; the last one, the training contribution, is never
    // greyed here.
    for (size_t i = 0; i < std::size(actives); ++i)
        for (QLabel* l : lignes_[i])
            l->setEnabled(actives[i]);
}

void TFrmDetailCot::AfficherDetailPeriode(double Services, double Biens, const QDate& Fin, const QDate& Debut)
{
    LblPeriodeDu->setText(Jour(Debut));
    LblPeriodeAu->setText(Jour(Fin));
    Ecrire(LblBiens, FormatCA, Biens);
    Ecrire(LblServices, FormatCA, Services);
    const bool prevLib = Entreprise && Entreprise->WPrevLib();
    // The rates depend on the first day of the period, so each move to another period runs the
    // calculation again.
    const TDetailCotisations d = CalculerDetail(*MdBaseFactDev, variante_, Debut, Biens, Services, prevLib);
    Ecrire(LblCotBiens, FormatTaux, d.TauxCotBiens);
    Ecrire(LblMntCotBiens, FormatEurosPourcent, d.CotBiens);
    Ecrire(LblCotServices, FormatTaux, d.TauxCotServices);
    Ecrire(LblMntCotServices, FormatEuros, d.CotServices);
    Ecrire(LblImpBiens, FormatTaux, d.TauxImpBiens);
    Ecrire(LblMntImpBiens, FormatEuros, d.ImpBiens);
    Ecrire(LblImpServices, QStringLiteral("##0.00 %;-##0.00 %;- €"), d.TauxImpServices);
    // Without the option both rates are 0, and the services pattern would print "- €" for its
    // rate. Both labels are therefore overwritten, which must come after the two writes above.
    if (!prevLib)
        for (QLabel* taux : {LblImpBiens, LblImpServices})
            taux->setText(QStringLiteral("- %"));
    Ecrire(LblMntImpServices, FormatEuros, d.ImpServices);
    Ecrire(LblFCBiens, FormatTauxFC, d.TauxFCBiens);
    Ecrire(LblMntFCBiens, FormatEuros, d.FCBiens);
    Ecrire(LblFCServices, FormatTauxFC, d.TauxFCServices);
    Ecrire(LblMntFCServices, FormatEuros, d.FCServices);
    Ecrire(LblCFP, FormatTaux, d.TauxCFP);
    Ecrire(LblMntCFP, FormatEurosPourcent, d.CFP);
    Ecrire(LblMntTotal, QStringLiteral("##0.00 €;-##0.00 €;- €"), d.Total);
}

void TFrmDetailCot::Deplacer(bool Suivant)
{
    // The buttons do nothing when the window was opened without a dataset, or when that dataset is
    // closed or empty.
    if (!source_ || !source_->Active() || source_->IsEmpty())
        return;
    if (Suivant)
        source_->Next();
    else
        source_->Prior();
    // Only the period figures are refreshed: the ACRE dates and the greyed lines depend on the
    // company and stay valid from one period to the next.
    AfficherDetailPeriode(Champ(*source_, "MNT_TOT_SERV_R").AsFloat(), Champ(*source_, "MNT_TOT_BIENS_R").AsFloat(),
        Champ(*source_, "PERIODE_AU").AsDateTime().date(), Champ(*source_, "PERIODE_DU").AsDateTime().date());
}

void AfficherDetailCot(QWidget* Owner, const QDate& Du, const QDate& Au, double Biens, double Services, int Mode, TDataSet* Source)
{
    const QDate debut = Entreprise ? Entreprise->WDtDebutAct().date() : QDate();
    // Comparing addresses works because VarianteDetail returns a reference to one of the two
    // globals; a copy would never match. Without a company the date is invalid and the 2020 window
    // opens.
    TFrmDetailCot* fenetre = &VarianteDetail(debut) == &DetailCot ? new TFrmDetailCot(Owner, Du, Au, Biens, Services, Mode, Source)
                                                                  : new TFrmDetailCot_2020(Owner, Du, Au, Biens, Services, Mode, Source);
    fenetre->exec();
}
