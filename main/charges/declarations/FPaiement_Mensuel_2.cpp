/*
 * Edits and records the payment for the current row of MdSelCharges->CdsPeriode. The widgets are
 * bound to that row through liaison_, so typing changes the row itself and not a private copy. For
 * that reason showEvent first saves the three paid amounts in montants_, and RemettreMontants
 * writes them back when the user gives up. Confirmer posts the row, checks it, then records a new
 * declaration or updates the existing one. The row must stay the current one while the window is
 * open, since each method reads it again through Periode().
 */
#include "FPaiement_Mensuel_2.h"

#include "BoutonVerre.h"
#include "DeclarationCotisations.h"
#include "FDetailCot.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MSelCharges.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// The order is shared with montants_: showEvent saves by this index and RemettreMontants restores
// by it.
const char* const montantsRegles[] = {"CHARGES_SOC_RGLT", "CONT_FORM_PRO_RGLT", "MNT_FRAIS_CHAMBRE_RGLT"};

// Returns the live dataset, so fields read through it belong to whichever row is current at that
// moment.
TClientDataSet& Periode()
{
    return MdSelCharges->CdsPeriode;
}

QString LibelleCharges()
{
    // The shorter caption also serves when no company is loaded, as Entreprise is tested before it
    // is used.
    return Entreprise && Entreprise->WPrevLib() ? QStringLiteral("Cotis. sociales & fiscales") : QStringLiteral("Cotisations sociales");
}

} // namespace

TFrmPaiement_Mensuel_2::TFrmPaiement_Mensuel_2(QWidget* parent)
    : QDialog(parent)
    , liaison_(new TFieldBinder(&MdSelCharges->DsPeriode, this))
{
    setObjectName(QStringLiteral("FrmPaiement_Mensuel_2"));
    setWindowTitle(QStringLiteral("Déclarer que le paiement des cotisations sociales a été réalisé"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The global pointer gives access to the open window; the destructor clears it.
    FrmPaiement_Mensuel_2 = this;
    const auto label = [this](const char* Nom, const char* Colonne = nullptr) {
        auto* l = new QLabel(this);
        // Both parameters may be null: the labels for calculated amounts have a column but no
        // name, while LblCharges and LblChargesRglt have a name but no column and get their text
        // in showEvent.
        if (Nom)
            l->setObjectName(QLatin1String(Nom));
        if (Colonne)
            liaison_->Bind(l, QLatin1String(Colonne));
        return l;
    };
    const auto edit = [this](const char* Nom, const char* Colonne) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(Nom));
        e->setAlignment(Qt::AlignRight);
        liaison_->Bind(e, QLatin1String(Colonne));
        return e;
    };
    LblPeriodeDu = label("LblPeriodeDu", "PERIODE_DU");
    LblPeriodeAu = label("LblPeriodeAu", "PERIODE_AU");
    EdDateRglt = SaisieDate("EdDateRglt", this, *liaison_, "DATE_RGLT");
    LblCharges = label("LblCharges");
    LblChargesRglt = label("LblChargesRglt");
    EdArtNP = edit("EdArtNP", "CHARGES_SOC_RGLT");
    EdContFormPro = edit("EdContFormPro", "CONT_FORM_PRO_RGLT");
    EdFraisChambre = edit("EdFraisChambre", "MNT_FRAIS_CHAMBRE_RGLT");

    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Confirmer"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    BtnDetail = BoutonVerre(this, QStringLiteral("BtnDetail"), QStringLiteral("Détail"), BleuRepos, BleuSurvol);
    BtnDeclarationInternet = BoutonVerre(this, QStringLiteral("BtnDeclarationInternet"), QStringLiteral("Déclarer"), BleuRepos, BleuSurvol);
    connect(BtnNouveau, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Confirmer(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnDetail, &QPushButton::clicked, this, [this] {
        // The row is read at the time of the click. Goods turnover goes before services, as
        // AfficherDetailCot expects, and mode 2 opens the detail without its period buttons.
        TClientDataSet& p = Periode();
        AfficherDetailCot(this, Champ(p, "PERIODE_DU").AsDateTime().date(), Champ(p, "PERIODE_AU").AsDateTime().date(),
            Champ(p, "MNT_TOT_BIENS_R").AsFloat(), Champ(p, "MNT_TOT_SERV_R").AsFloat(), 2, &p);
    });
    connect(BtnDeclarationInternet, &QPushButton::clicked, this, [] {
        // The portal's base address can be replaced in the settings; the page path is added
        // afterwards, so a configured value should not end with a slash.
        const QString portail
            = QSettings().value(QStringLiteral("Cotisations/PortailUrssaf"), QStringLiteral("https://www.autoentrepreneur.urssaf.fr")).toString();
        QDesktopServices::openUrl(QUrl(portail + QStringLiteral("/portail/accueil.html")));
    });

    auto* periode = new QHBoxLayout;
    periode->addWidget(new QLabel(QStringLiteral("Période de paiement du"), this));
    periode->addWidget(LblPeriodeDu);
    periode->addWidget(new QLabel(QStringLiteral("au"), this));
    periode->addWidget(LblPeriodeAu);
    periode->addStretch();
    auto* grille = new QGridLayout;
    grille->addWidget(new QLabel(S("Date de réglement *"), this), 0, 0);
    grille->addWidget(EdDateRglt, 0, 1);
    grille->addWidget(new QLabel(QStringLiteral("Données de l'application"), this), 1, 1);
    grille->addWidget(new QLabel(QStringLiteral("Modifier les données"), this), 1, 2);
    // Du is a column name here, not a widget: the loop creates a label bound to it for the
    // calculated amount, next to the edit bound to the matching paid column.
    const struct {
        QWidget* Libelle;
        const char* Du;
        QLineEdit* Regle;
    } lignes[] = {{LblCharges, "CHARGES_SOC", EdArtNP}, {new QLabel(QStringLiteral("Cont. Formation Prof."), this), "CONT_FORM_PRO", EdContFormPro},
        {new QLabel(QStringLiteral("Frais de chambre"), this), "MNT_FRAIS_CHAMBRE", EdFraisChambre}};
    int rang = 2;
    for (const auto& l : lignes) {
        grille->addWidget(l.Libelle, rang, 0);
        grille->addWidget(label(nullptr, l.Du), rang, 1);
        grille->addWidget(l.Regle, rang, 2);
        ++rang;
    }
    grille->addWidget(LblChargesRglt, rang, 2);
    auto* bas = new QHBoxLayout;
    bas->addWidget(BtnDeclarationInternet);
    bas->addWidget(BtnDetail);
    bas->addStretch();
    bas->addWidget(BtnNouveau);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(periode);
    page->addLayout(grille);
    page->addStretch();
    page->addLayout(bas);
    TaillerFenetre(*this, {560, 300});
}

TFrmPaiement_Mensuel_2::~TFrmPaiement_Mensuel_2()
{
    // The test keeps a window that is being destroyed from clearing the pointer of another one
    // opened since.
    if (FrmPaiement_Mensuel_2 == this)
        FrmPaiement_Mensuel_2 = nullptr;
}

void TFrmPaiement_Mensuel_2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LblCharges->setText(LibelleCharges());
    LblChargesRglt->setText(LibelleCharges());
    // This copy has to be made before the user types, because the bound edits write to the same
    // fields. It is the only record of the opening amounts.
    for (int i = 0; i < 3; ++i)
        montants_[i] = Champ(Periode(), montantsRegles[i]).AsFloat();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdArtNP->setFocus();
}

// Puts the opening amounts back into the row and posts them. Cancelling the edit would not be
// enough, since Confirmer may already have posted the typed values before one of its checks
// failed.
void TFrmPaiement_Mensuel_2::RemettreMontants()
{
    TClientDataSet& p = Periode();
    // The dataset has to be in edit state before its fields can be set.
    MettreEnEdition(p);
    for (int i = 0; i < 3; ++i)
        Champ(p, montantsRegles[i]).SetAsFloat(montants_[i]);
    p.Post();
}

void TFrmPaiement_Mensuel_2::reject()
{
    // "Fermer" and Escape both arrive here, so either way of leaving restores the amounts.
    RemettreMontants();
    QDialog::reject();
}

// Asks for confirmation only when something is due and nothing is paid. With 120 due and 0 paid
// the question appears; with 0 due, or 50 paid out of 120, it returns true at once. A refusal puts
// the focus on the edit concerned and returns false, which stops Confirmer.
bool TFrmPaiement_Mensuel_2::ConfirmerZero(const char* Du, const char* Regle, const QString& Texte, QLineEdit* Edit)
{
    const TClientDataSet& p = Periode();
    if (Champ(p, Du).AsFloat() <= 0 || Champ(p, Regle).AsFloat() != 0)
        return true;
    if (MessageDlgInfoAsk(Texte, QStringLiteral("Confirmez-vous votre saisie ?")))
        return true;
    Edit->setFocus();
    return false;
}

void TFrmPaiement_Mensuel_2::Confirmer()
{
    TClientDataSet& p = Periode();
    // Everything below reads the row and not the edits, so pending input has to reach it first.
    liaison_->UpdateRecord();
    // A row already in browse state has no change to post.
    if (p.State() != dsBrowse)
        p.Post();
    const QDate reglement = Champ(p, "DATE_RGLT").AsDateTime().date();
    // On a refused date the window stays open with the typed values already posted; leaving by
    // "Fermer" then restores the amounts.
    if (!DateReglementValide(reglement)) {
        EdDateRglt->setFocus();
        return;
    }
    // The || stops at the first refusal, so the user is sent back to one field and the remaining
    // questions are not asked.
    if (!ConfirmerZero("CHARGES_SOC", "CHARGES_SOC_RGLT", S("Vous avez déclaré 0.00 € en cotisations sociales."), EdArtNP)
        || !ConfirmerZero(
            "CONT_FORM_PRO", "CONT_FORM_PRO_RGLT", S("Vous avez déclaré 0.00 € en Contribution à la Formation Professionnelle."), EdContFormPro)
        || !ConfirmerZero("MNT_FRAIS_CHAMBRE", "MNT_FRAIS_CHAMBRE_RGLT", S("Vous avez déclaré 0.00 € en taxe de frais de chambre."), EdFraisChambre))
        return;
    const QString compte = CompteCotisations(*MdBaseFactDev);
    if (compte.isEmpty())
        return;
    // The values are positional: payment date, period start and end, then charges, training
    // contribution, chamber fee and account.
    const TDeclarationCotisations declaration{reglement, Champ(p, "PERIODE_DU").AsDateTime().date(), Champ(p, "PERIODE_AU").AsDateTime().date(),
        Champ(p, "CHARGES_SOC_RGLT").AsFloat(), Champ(p, "CONT_FORM_PRO_RGLT").AsFloat(), Champ(p, "MNT_FRAIS_CHAMBRE_RGLT").AsFloat(), compte};
    // A period without a declaration gets a new one. Otherwise the user chooses between updating
    // it, with true as the last argument, and leaving it alone, in which case the row gets its
    // opening amounts back.
    if (!PeriodeDeclaree(*MdBaseFactDev, declaration.Du, declaration.Au)) {
        EnregistrerDeclaration(*MdBaseFactDev, declaration, false);
        // The row is marked as declared only after the recording has returned, so an exception
        // there leaves the flag untouched.
        MettreEnEdition(p);
        Champ(p, "DECLAREE").SetAsString(oui);
        p.Post();
    } else if (MessageDlgInfoAsk(
                   QStringLiteral("Des cotisations ont déjà été déclarées pour ce mois"), QStringLiteral("Voulez-vous les mettre à jour ?")))
        EnregistrerDeclaration(*MdBaseFactDev, declaration, true);
    else
        RemettreMontants();
    // All three outcomes close the window here. Closing through reject() would overwrite the
    // amounts just recorded in the row with the opening ones.
    accept();
}
