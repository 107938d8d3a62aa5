/*
 * Computes margins over a range of values for the current article row and shows them in a grid.
 * Choosing a mode empties the results and proposes bounds; launching checks the bounds, then has
 * MdArticles fill CdsCalculMarge, which the grid displays and the export writes out. The results
 * live in the shared module MdArticles, not in the window, so they must be emptied whenever the
 * mode changes. The mode number links the radio buttons, the captions and TModeCalculMarge.
 */
#include "FCalcQte.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "DecimalText.h"
#include "FAttenteExport.h"
#include "Grille.h"
#include "MArticles.h"
#include "Messages.h"
#include "UClasses.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both arrays are indexed by the mode, 0 to 3, which is also the button id in RgChoix: a mode
// added or moved must change at the same place in each.
const char* const textesModes[] = {"Calculer la marge selon différentes quantités", "Calculer la marge selon une variation du prix de vente brut HT",
    "Calculer la marge selon une variation du prix de vente net HT", "Calculer le prix de vente net selon une variation de la marge brute "};
const char* const libellesDe[] = {"Quantité de", "Prix de vente brut de", "Prix de vente net de", "Marge brute de"};

// Reads a field of the row TblArticles stands on at the time of the call, so the result follows
// any move or edit of that dataset.
double Article(const char* Nom)
{
    return MdArticles->TblArticles.FieldByName(QString::fromLatin1(Nom)).AsFloat();
}

} // namespace

TFrmCalcQte::TFrmCalcQte(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCalcQte"));
    setWindowTitle(QStringLiteral("Calculer votre marge selon différentes quantités"));
    // Closing the window deletes it, so it must be created with new and not used after close().
    // FrmCalcQte gives access to the open instance until the destructor resets it.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmCalcQte = this;

    auto* modes = new QGroupBox(this);
    modes->setToolTip(QStringLiteral("Sélectionnez votre méthode de calcul"));
    auto* colonneModes = new QVBoxLayout(modes);
    RgChoix = new QButtonGroup(this);
    for (int mode = 0; mode < 4; ++mode) {
        auto* choix = new QRadioButton(QString::fromUtf8(textesModes[mode]), modes);
        choix->setObjectName(QStringLiteral("RgChoix%1").arg(mode));
        RgChoix->addButton(choix, mode);
        colonneModes->addWidget(choix);
    }
    EdPVBrut = new QLineEdit(this);
    EdPVBrut->setObjectName(QStringLiteral("EdPVBrut"));
    EdPVBrut->setReadOnly(true);
    EdPrixAchat = new QLineEdit(this);
    EdPrixAchat->setObjectName(QStringLiteral("EdPrixAchat"));
    EdPrixAchat->setReadOnly(true);
    LblDe = new QLabel(this);
    LblDe->setObjectName(QStringLiteral("LblDe"));
    EdDe = new QLineEdit(this);
    EdDe->setObjectName(QStringLiteral("EdDe"));
    LblA = new QLabel(QStringLiteral("à"), this);
    EdA = new QLineEdit(this);
    EdA->setObjectName(QStringLiteral("EdA"));
    LblIncrement = new QLabel(QStringLiteral("Variation"), this);
    SEIncrement = new QDoubleSpinBox(this);
    SEIncrement->setObjectName(QStringLiteral("SEIncrement"));
    SEIncrement->setToolTip(QStringLiteral("Sélectionner l'incrément de la quantité pour le calcul des marges"));
    SEIncrement->setDecimals(1);
    // The minimum of 0.1 keeps the increment above zero, so a calculation never receives a null
    // step.
    SEIncrement->setMinimum(0.1);
    SEIncrement->setSingleStep(0.1);

    auto* modele = new DataSetModel(&MdArticles->CdsCalculMarge, this);
    // The column order matters beyond display: ChoisirMode hides the gross price by its position,
    // 2.
    modele->SetColumns({QStringLiteral("ART_QTE"), QStringLiteral("ART_PRIX_ACHAT"), QStringLiteral("ART_PRIX_BRUT"), QStringLiteral("MARGE_BRUT"),
                           QStringLiteral("MNT_CHARGES_SOC"), QStringLiteral("MNT_CONT_FORM"), QStringLiteral("MNT_FRAIS_CHAMBRE"),
                           QStringLiteral("ART_PRIX_VENTE"), QStringLiteral("MARGE_NETTE"), QStringLiteral("MARGE_NET_EUROS")},
        {QStringLiteral("Quantité"), QStringLiteral("Prix achat HT"), QStringLiteral("Prix Vente HT"), QStringLiteral("Marge Brute (%)"),
            QStringLiteral("Cotis. Soc."), QStringLiteral("CFP"), QStringLiteral("T.F.C."), QStringLiteral("Prix Vente Net HT"),
            QStringLiteral("Marge nette (%)"), QStringLiteral("Marge nette (€)")});
    FrmArticles = new TGrille(QStringLiteral("FrmArticles"), &MdArticles->CdsCalculMarge, modele, this);
    FrmArticles->setToolTip(QStringLiteral("Liste des marges obtenues selon la quantité vendue - utiliser la molette de la souris ou les "
                                           "boutons pour naviguer dans la grille"));

    BtnLancer = BoutonVerre(this, QStringLiteral("BtnLancer"), QStringLiteral("Lancer Calcul"), RougeRepos, RougeSurvol);
    BtnExport = BoutonVerre(this, QStringLiteral("BtnExport"), QStringLiteral("Exporter vers Excel"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    // Without this, QDialog would let Enter in an edit field press one of these buttons, for
    // instance launching a calculation.
    for (QPushButton* b : {BtnLancer, BtnExport, BtnFermer})
        b->setAutoDefault(false);

    auto* prix = new QFormLayout;
    prix->addRow(QStringLiteral("Prix de vente brut HT (à l'unité)"), EdPVBrut);
    prix->addRow(QStringLiteral("Prix d'achat HT (à l'unité)"), EdPrixAchat);
    auto* bornes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{LblDe, EdDe, LblA, EdA, LblIncrement, SEIncrement})
        bornes->addWidget(w);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {BtnLancer, BtnExport, BtnFermer})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addWidget(modes);
    page->addLayout(prix);
    page->addLayout(bornes);
    page->addWidget(FrmArticles, 1);
    page->addLayout(boutons);
    resize(900, 520);

    EdPVBrut->setText(DecimalText(Article("ART_PRIX_BRUT")));
    EdPrixAchat->setText(DecimalText(MdArticles->CoutTarif()));
    connect(RgChoix, &QButtonGroup::idClicked, this, &TFrmCalcQte::ChoisirMode);
    // The two commands that work on the data go through ExecuterCommande; closing needs no such
    // wrapper.
    connect(BtnLancer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnLancerClick(); }); });
    connect(BtnExport, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnExportClick(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);
    // setChecked() does not emit idClicked, which only a user's click does, so ChoisirMode(0) has
    // to be called by hand to set the first captions and bounds.
    RgChoix->button(0)->setChecked(true);
    ChoisirMode(0);
}

TFrmCalcQte::~TFrmCalcQte()
{
    // The pointer is reset only if it still designates this window: a second instance may have
    // replaced it in the meantime.
    if (FrmCalcQte == this)
        FrmCalcQte = nullptr;
}

// Prepares the window for a mode. The proposed bounds replace whatever the user had typed.
void TFrmCalcQte::ChoisirMode(int Mode)
{
    MdArticles->ViderCalculMarge();
    LblDe->setText(QString::fromUtf8(libellesDe[Mode]));
    // Lowering the maximum also lowers the current value: an increment of 5 becomes 1 on a return
    // to mode 0.
    SEIncrement->setMaximum(Mode == 0 ? 1 : 10);
    FrmArticles->setColumnHidden(2, Mode != 0);
    EdPVBrut->setVisible(Mode == 0);
    const double brut = Article("ART_PRIX_BRUT"), marge = Article("ART_MARGE_BRUT");
    // Both bounds stay at 0 when the mode's reference amount is not positive, leaving the user to
    // type them.
    double de = 0, a = 0;
    if (Mode == 0) {
        de = 1;
        a = 10;
    } else if (Mode == 1 && brut > 0) {
        // Five percent either side of the gross price: 100 gives 95 to 105.
        de = 0.95 * brut;
        a = 1.05 * brut;
    } else if (Mode == 1 && Article("ART_PRIX_ACHAT") > 0) {
        // With no gross price, the range is built from the cost instead: a cost of 100 gives 135
        // to 145.
        de = 1.35 * MdArticles->CoutTarif();
        a = 1.45 * MdArticles->CoutTarif();
    } else if (Mode == 2 && marge > 0) {
        de = 0.9 * brut;
        a = 1.1 * brut;
    } else if (Mode == 3 && marge > 0) {
        // The range is relative to the margin, not in points: a margin of 40 gives 38 to 42.
        de = 0.95 * marge;
        a = 1.05 * marge;
    }
    EdDe->setText(DecimalText(de));
    EdA->setText(DecimalText(a));
}

void TFrmCalcQte::BtnLancerClick()
{
    const auto mode = TMdArticles::TModeCalculMarge(RgChoix->checkedId());
    bool surDebut = true;
    // Besides the message, the check sets surDebut, which decides whether the focus goes to the
    // start or the end bound.
    const QString erreur = TMdArticles::ErreurCalculMarge(mode, EdDe->text(), EdA->text(), SEIncrement->value(), surDebut);
    if (!erreur.isEmpty()) {
        MessageDlgErreur(erreur);
        (surDebut ? EdDe : EdA)->setFocus();
        return;
    }
    MdArticles->CalculerMarges(
        mode, NormalizedNumberText(EdDe->text()).toDouble(), NormalizedNumberText(EdA->text()).toDouble(), SEIncrement->value());
    FrmArticles->SuivreDataSet();
}

void TFrmCalcQte::BtnExportClick()
{
    // RecordCount is read only on an open dataset; before any result exists the progress window
    // gets a total of 0.
    TFenetreAttenteExport attente(MdArticles->CdsCalculMarge.Active() ? MdArticles->CdsCalculMarge.RecordCount() : 0);
    attente.Titrer(QStringLiteral("Traitement de l'export Calcul Tarifs"));
    QString fichier;
    try {
        // Only the number of rows done is used, since the total was already given to the
        // constructor.
        fichier = MdArticles->ExporterCalculMarge([&attente](int Faits, int) { attente.Avancer(Faits); });
    } catch (const ErreurEntreeSortie&) {
        // The return skips the success message below. Only ErreurEntreeSortie is handled here;
        // other exceptions go up to ExecuterCommande.
        MessageDlgErreur(QStringLiteral("Enregistrement de votre fichier impossible, veuillez vérifier que celui-ci n'est pas ouvert"));
        return;
    }
    MessageDlgInfo(QStringLiteral("Exportation Excel terminée, votre fichier se trouve dans le répertoire ")
        + QDir::toNativeSeparators(QFileInfo(fichier).absolutePath()));
}
