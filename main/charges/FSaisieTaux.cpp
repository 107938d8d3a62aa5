/*
 * Builds the entry form of one year's thresholds, contribution, tax and chamber-fee rates, in
 * twelve layouts from a single class. The row of Variantes found for the requested form decides
 * which boxes, labels and columns appear. The box builders create the edits and collect in forces_
 * those that the force box governs, and MajForces opens or locks that list as a whole. Showing an
 * unforced row, or clearing the box by hand, can also have MdTaux load the default rates. MdTaux
 * must therefore be set before the form is built.
 */
#include "FSaisieTaux.h"

#include "FieldBinder.h"
#include "Legende.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using donnees::S;

namespace {

// What a box of values holds.
enum class TBoite {
    Aucune,
    Simple, // ceiling, contribution rate, income-tax rate, chamber fee
    Exoneration, // the same, with the months of exemption (two digits)
    CIPAV, // the liberal professions' fund: two periods of rates
    Dom2021, // overseas from 2021: three sub-period contribution rates
};

} // namespace

// One layout of the form, looked up by Forme; a box set to Aucune is not created. It stands
// outside the unnamed namespaces because variante_, a member of the form, is of this type.
struct TVarianteTaux {
    TFormeTaux Forme;
    const char* Nom;
    const char* Titre;
    TBoite Biens;
    TBoite Services;
    // The months of exemption beside the year (four digits).
    bool ExonerationAnnee;
    // Whether showing a row that is not forced loads the default rates.
    bool DefautsAffichage;
    // Whether the user's clearing of the force box loads them again.
    bool DefautsDecoche;
    const char* LibelleAnnee;
    const char* BulleAnnee;
};

namespace {

const char* const TitreTaux = "Ajout / Modification des taux de cotisations et d'imposition";
const char* const TitreCotisations = "Ajout / Modification des taux de cotisations";
const char* const TitreDOM = "Ajout modification des taux de cotisations et d'imposition";
const char* const BulleAnneeTaux = "Saisir l'année d'application des taux";
const char* const BulleAnnee = "Saisir l'année";
const char* const BulleAnneeDOM = "Saisir l'année d'application des taux de cotisations et d'imposition";

// The values follow the order of the fields above. TauxBiens and TauxServices load no defaults on
// showing, and DOM_CIPAV loads none when the box is cleared; the other forms do both. Only DOM,
// DOMBiens and DOMServices have the exemption months beside the year.
const TVarianteTaux Variantes[] = {
    {TFormeTaux::Taux, "FrmAjoutModTaux", TitreTaux, TBoite::Simple, TBoite::Simple, false, true, true, "Année", BulleAnneeTaux},
    {TFormeTaux::TauxBiens, "FrmAjoutModTauxBiens", TitreCotisations, TBoite::Simple, TBoite::Aucune, false, false, true, "Année", BulleAnnee},
    {TFormeTaux::TauxServices, "FrmAjoutModTauxServices", TitreCotisations, TBoite::Aucune, TBoite::Simple, false, false, true, "Année",
        BulleAnneeTaux},
    {TFormeTaux::DOM, "FrmAjoutModTauxDOM", TitreDOM, TBoite::Simple, TBoite::Simple, true, true, true, "Année *", BulleAnneeDOM},
    {TFormeTaux::DOMBiens, "FrmAjoutModTauxDOMBiens", TitreDOM, TBoite::Simple, TBoite::Aucune, true, true, true, "Année", BulleAnneeDOM},
    {TFormeTaux::DOMServices, "FrmAjoutModTauxDOMServices", TitreDOM, TBoite::Aucune, TBoite::Simple, true, true, true, "Année", BulleAnneeDOM},
    {TFormeTaux::DOM_CIPAV, "FrmAjoutModTauxDOM_CIPAV", TitreDOM, TBoite::Exoneration, TBoite::CIPAV, false, true, false, "Année *", BulleAnnee},
    {TFormeTaux::DOM_CIPAVBiens, "FrmAjoutModTauxDOM_CIPAVBiens", TitreDOM, TBoite::Exoneration, TBoite::Aucune, false, true, true, "Année",
        BulleAnnee},
    {TFormeTaux::DOM_CIPAVServices, "FrmAjoutModTauxDOM_CIPAVServices", TitreDOM, TBoite::Aucune, TBoite::CIPAV, false, true, true, "Année",
        BulleAnnee},
    {TFormeTaux::Dom_2021, "FrmAjoutModTauxDom_2021", TitreDOM, TBoite::Dom2021, TBoite::Dom2021, false, true, true, "Année *", BulleAnneeDOM},
    {TFormeTaux::DOMBiens_2021, "FrmAjoutModTauxDOMBiens_2021", TitreDOM, TBoite::Dom2021, TBoite::Aucune, false, true, true, "Année", BulleAnneeDOM},
    {TFormeTaux::DOMServices_2021, "FrmAjoutModTauxDOMServices_2021", TitreDOM, TBoite::Aucune, TBoite::Dom2021, false, true, true, "Année",
        BulleAnneeDOM},
};

const TVarianteTaux& Variante(TFormeTaux Forme)
{
    // The result is dereferenced at once, so a new TFormeTaux value needs its row in Variantes
    // before it is used.
    return *std::find_if(std::begin(Variantes), std::end(Variantes), [Forme](const TVarianteTaux& v) { return v.Forme == Forme; });
}

QGroupBox* Boite(const QString& Nom, const QString& Legende, QWidget* Parent)
{
    auto* boite = new QGroupBox(Parent);
    boite->setObjectName(Nom);
    DefinirLegende(boite, Legende);
    // Passing the box as parent installs the grid as its layout, where Grille finds it again.
    new QGridLayout(boite);
    return boite;
}

QGridLayout* Grille(QGroupBox* Boite)
{
    // Valid only for a box made by Boite, whose layout is a QGridLayout.
    return static_cast<QGridLayout*>(Boite->layout());
}

QLabel* Mot(const QString& Texte, QWidget* Parent)
{
    return new QLabel(Texte, Parent);
}

const QString LibelleSeuil = QStringLiteral("Seuil Chiffres d'affaires");
const QString LibelleCotisations = QStringLiteral("Taux cotisations sociales (%)");
const QString LibelleImpot = QStringLiteral("Taux d'imposition (%) *");
const QString LibelleChambre = QStringLiteral("Taxe Frais de Chambre (%)");
const QString LibelleExoneration = QStringLiteral("Nombre de mois d'éxonération");

} // namespace

TFrmSaisieTaux::TFrmSaisieTaux(TFormeTaux Forme, QWidget* parent)
    : TFrmSaisieAnnuelle(S(Variante(Forme).Nom), S(Variante(Forme).Titre), MdTaux, parent)
    , variante_(Variante(Forme))
{
    EdAnnee->setToolTip(S(variante_.BulleAnnee));
    auto* annee = new QHBoxLayout;
    annee->addWidget(Mot(S(variante_.LibelleAnnee), this));
    annee->addWidget(EdAnnee);
    // This edit is not put in forces_, so it stays open whatever the force box says. In the
    // Exoneration box the same column, NB_EXO, is locked along with the rates.
    if (variante_.ExonerationAnnee) {
        annee->addSpacing(20);
        annee->addWidget(Mot(LibelleExoneration, this));
        annee->addWidget(
            Saisie(QStringLiteral("EdNbMoisExo"), QStringLiteral("NB_EXO"), 4, QStringLiteral("Saisir le nombre de mois d'exonération"), this));
    }
    annee->addStretch();
    Corps->addLayout(annee);

    auto* boites = new QHBoxLayout;
    // The goods box must come first: BoiteServices looks at GBBiens to name its chamber-fee edit
    // and at premiere_ to know whether the first focus is already taken.
    if (variante_.Biens != TBoite::Aucune)
        boites->addWidget(GBBiens = BoiteBiens());
    if (variante_.Services != TBoite::Aucune)
        boites->addWidget(GBServ = BoiteServices());
    Corps->addLayout(boites);

    CbxForcerTaux
        = CaseForcerTaux(QStringLiteral("Cocher cette case pour forcer les taux de cotisations sociales, fiscales et de frais de chambre."));
    // The edits follow the box however it is ticked; only the user's own clearing reloads the defaults.
    connect(CbxForcerTaux, &QCheckBox::toggled, this, &TFrmSaisieTaux::MajForces);
    connect(CbxForcerTaux, &QCheckBox::clicked, this, &TFrmSaisieTaux::CbxForcerTauxClick);
    Corps->addWidget(CbxForcerTaux);
    Corps->addWidget(new QLabel(QStringLiteral("* Taux applicable en cas de prélèvement libératoire de l'impôt"), this));

    TaillerFenetre(*this, sizeHint());
}

QGroupBox* TFrmSaisieTaux::BoiteBiens()
{
    QGroupBox* boite = Boite(QStringLiteral("GBBiens"), QStringLiteral("Activité de ventes (Marchandises / Hébergement)"), this);
    QGridLayout* grille = Grille(boite);
    // Creates an edit and enters it in forces_. A value added to this box without it, or without
    // TauxSousPeriodes, would not follow the force box.
    const auto valeur = [this, boite](const char* nom, const char* colonne, int chiffres = 0, const QString& bulle = {}) {
        QLineEdit* edit = Saisie(QString::fromLatin1(nom), QString::fromLatin1(colonne), chiffres, bulle, boite);
        forces_.push_back(edit);
        return edit;
    };
    // The assignment inside the call keeps the threshold as the edit to focus when a stored year
    // is opened.
    Ligne(grille, LibelleSeuil, {premiere_ = valeur("EdSeuilCABiens", "BIENS_SEUIL")});
    if (variante_.Biens == TBoite::Exoneration)
        Ligne(grille, LibelleExoneration,
            {valeur("EdNbMoisExo", "NB_EXO", 2, QStringLiteral("Saisir le nombre de mois d'exonération de cotisations sociales"))});
    if (variante_.Biens == TBoite::Dom2021) {
        TauxSousPeriodes(grille, QStringLiteral("EdTxBiens"), QStringLiteral("Biens"), QStringLiteral("TAUX_BIENS_%1_DOM"));
    } else {
        Ligne(grille, LibelleCotisations, {valeur("EdTxCSBiens", "BIENS_COTIS")});
        // Must follow its rate directly, since both calls append at the bottom of the grid.
        Changement(grille, QStringLiteral("Biens"), QStringLiteral("BIENS_COTIS"), QStringLiteral("BIENS_COTIS_CHGT"));
    }
    Ligne(grille, LibelleImpot, {valeur("EdTxImposBien", "BIENS_IMPOTS")});
    Ligne(grille, LibelleChambre, {valeur("EdTFC", "TFC_BIENS_COTIS")});
    // Its rows stay at the top beside a taller services box.
    grille->setRowStretch(grille->rowCount(), 1);
    return boite;
}

// The threshold comes first and the chamber fee last in every variant. Between them, CIPAV nests
// two period boxes, while the others put contribution and tax rates straight into the grid.
QGroupBox* TFrmSaisieTaux::BoiteServices()
{
    QGroupBox* boite = Boite(QStringLiteral("GBServ"), QStringLiteral("Activité de ventes (Services / Activités libérales)"), this);
    QGridLayout* grille = Grille(boite);
    // Takes the parent, unlike its counterpart for goods, because the CIPAV rates sit in nested
    // period boxes.
    const auto valeur = [this](const char* nom, const char* colonne, QWidget* parent, int chiffres = 0, const QString& bulle = {}) {
        QLineEdit* edit = Saisie(QString::fromLatin1(nom), QString::fromLatin1(colonne), chiffres, bulle, parent);
        forces_.push_back(edit);
        return edit;
    };
    QLineEdit* seuil = valeur("EdSeuilCAServ", "SERV_SEUIL", boite);
    // Without a goods box, the services threshold takes the first focus.
    if (!premiere_)
        premiere_ = seuil;
    Ligne(grille, LibelleSeuil, {seuil});
    if (variante_.Services == TBoite::CIPAV) {
        Ligne(grille, QStringLiteral("Nombre de trimestres période 1"),
            {valeur("EdNbTrim", "NB_TRIM_PREM_PER", boite, 2,
                QStringLiteral("Saisir le nombre de mois des taux de cotisations applicables pour la première période"))});
        // The control names follow no common pattern, so they are listed by period, contribution
        // then tax. The second pass fills GBPeriode2 with EdTauxCotisServ2 and EdTauxImpots2.
        const std::pair<const char*, const char*> periodes[][2] = {
            {{"EdTxCSServ", "TX_COT_SERV_PER1"}, {"EdTxImpotServ", "TX_IMP_SERV_PER1"}},
            {{"EdTauxCotisServ2", "TX_COT_SERV_PER2"}, {"EdTauxImpots2", "TX_IMP_SERV_PER2"}},
        };
        for (int p = 0; p < 2; ++p) {
            QGroupBox* periode = Boite(QStringLiteral("GBPeriode%1").arg(p + 1), QStringLiteral("Période %1").arg(p + 1), boite);
            Ligne(Grille(periode), LibelleCotisations, {valeur(periodes[p][0].first, periodes[p][0].second, periode)});
            Ligne(Grille(periode), LibelleImpot, {valeur(periodes[p][1].first, periodes[p][1].second, periode)});
            // Spans from the first column to the right edge, so the nested box is not squeezed
            // into the label column.
            grille->addWidget(periode, grille->rowCount(), 0, 1, -1);
        }
    } else {
        if (variante_.Services == TBoite::Dom2021) {
            TauxSousPeriodes(grille, QStringLiteral("EdTxServ"), QStringLiteral("Serv"), QStringLiteral("TAUX_SERV_%1_DOM"));
        } else {
            Ligne(grille, LibelleCotisations, {valeur("EdTxCSServ", "SERV_COTIS", boite)});
            Changement(grille, QStringLiteral("Serv"), QStringLiteral("SERV_COTIS"), QStringLiteral("SERV_COTIS_CHGT"));
        }
        // Only the mainland services form takes its income tax without the withholding note.
        Ligne(grille, variante_.Forme == TFormeTaux::TauxServices ? QStringLiteral("Taux d'imposition (%)") : LibelleImpot,
            {valeur("EdTxImpotServ", "SERV_IMPOTS", boite)});
    }
    // With both boxes on the form, EdTFC already names the goods fee, so the services fee needs
    // another name; alone, it keeps EdTFC.
    Ligne(grille, LibelleChambre, {valeur(GBBiens ? "EdTFCServ" : "EdTFC", "TFC_SERV_COTIS", boite)});
    grille->setRowStretch(grille->rowCount(), 1);
    return boite;
}

// Adds one row per sub-period: the rate edit, then its dates as read-only text. For goods the
// second row holds EdTxBiens2 on TAUX_BIENS_2_DOM, followed by "du" DATE_DOM_4 "au" DATE_2_DOM.
// Suffixe keeps the label names distinct, since both boxes show the same date columns.
void TFrmSaisieTaux::TauxSousPeriodes(QGridLayout* Grille, const QString& Prefixe, const QString& Suffixe, const QString& Colonne)
{
    QWidget* boite = Grille->parentWidget();
    // Each rate, then its sub-period in words and dates read from the row (word, label, column).
    struct TBorne {
        const char* Mot;
        const char* Nom;
        const char* Date;
    };
    // The outer sub-periods have a single bound, the middle one has two. Each entry's position
    // gives the number used in the edit's name and in the rate column.
    const std::vector<std::vector<TBorne>> periodes{
        {{"jusqu'au", "LblDate1", "DATE_1_DOM"}},
        {{"du", "LblDate4", "DATE_DOM_4"}, {"au", "LblDate2", "DATE_2_DOM"}},
        {{"à partir du", "LblDate3", "DATE_3_DOM"}},
    };
    for (size_t n = 1; n <= periodes.size(); ++n) {
        QLineEdit* taux = Saisie(Prefixe + QString::number(n), Colonne.arg(n), 0, {}, boite);
        // Only the rate follows the force box; the dates are labels and cannot be typed.
        forces_.push_back(taux);
        auto* periode = new QWidget(boite);
        auto* ligne = new QHBoxLayout(periode);
        ligne->setContentsMargins(0, 0, 0, 0);
        for (const TBorne& borne : periodes[n - 1]) {
            ligne->addWidget(Mot(QString::fromUtf8(borne.Mot), periode));
            ligne->addWidget(Affichage(QString::fromLatin1(borne.Nom) + Suffixe, QString::fromLatin1(borne.Date), periode));
        }
        ligne->addStretch();
        Ligne(Grille, LibelleCotisations, {taux, periode});
    }
}

bool TFrmSaisieTaux::ChangementEnVigueur() const
{
    // On a row with forced rates the in-year change is not shown. Any value other than "T", an
    // empty one included, lets it show.
    return MdTaux->QrPeriode.FieldByName(QStringLiteral("FORCER_TAUX")).AsString() != QStringLiteral("T");
}

void TFrmSaisieTaux::MajAnnee()
{
    TFrmSaisieAnnuelle::MajAnnee();
    // The year edit is disabled for a stored year, so the focus is asked for the first threshold
    // instead. Qt ignores setFocus on a disabled widget, so this takes effect only when the rates
    // are forced.
    if (!MdTaux->Ajout && premiere_)
        premiere_->setFocus();
}

// Runs on each toggle and on each showing. An unforced row can leave the box unticked as it was
// built, with no toggled signal, and the edits would then stay open without the call from
// showEvent.
void TFrmSaisieTaux::MajForces()
{
    const bool force = CbxForcerTaux->isChecked();
    for (QWidget* w : forces_)
        w->setEnabled(force);
}

void TFrmSaisieTaux::showEvent(QShowEvent* event)
{
    // The edits that wait for "Forcer les taux " are locked before the focus goes to the first value.
    MajForces();
    TFrmSaisieAnnuelle::showEvent(event);
    // A ticked box means the row holds rates of its own, which the defaults must not replace.
    if (!CbxForcerTaux->isChecked() && variante_.DefautsAffichage)
        ExecuterCommande([] { MdTaux->ChargerTauxDefaut(); }, MdTaux->QrPeriode);
}

// Qt changes the box's state and emits toggled before clicked, so an unticked box here means the
// user has just cleared it, and MajForces has already locked the edits.
void TFrmSaisieTaux::CbxForcerTauxClick()
{
    if (!CbxForcerTaux->isChecked() && variante_.DefautsDecoche)
        ExecuterCommande([] { MdTaux->ChargerTauxDefaut(); }, MdTaux->QrPeriode);
}
