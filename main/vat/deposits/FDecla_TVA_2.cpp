/*
 * Lists the deposits and their payments on two tabs and opens the windows that enter, settle or
 * print them. The selected deposit drives the buttons: each move in the list leads to MajBoutons,
 * which asks ActionsAcompte what the deposit's state allows. Handlers placed on the module's
 * datasets bring those moves here, and since the datasets can outlive the window, the destructor
 * takes back the ones that use it. Commands that open another window end in AfficherOnglet, which
 * brings the navigation bar and the buttons up to date again.
 */
#include "FDecla_TVA_2.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FAcompteTVA.h"
#include "FPaiementTVA_ACPT.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Grille.h"
#include "ImpressionDeclaTVA_ACPT.h"
#include "MDeclaTVA.h"
#include "MDeclaTVACA12.h"
#include "MDeclaTVA_ACPT.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "RafraichissementPrincipal.h"
#include "TailleEcran.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// All actions start as refused, so a default value also serves for an empty list or an unknown
// state.
struct TActionsAcompte {
    bool Modifier = false;
    bool Payer = false;
    bool Recapitulatif = false;
    bool Rembourser = false;
};

// The actions a deposit of that state and paid amount allows; none for a state the program never
// writes.
std::optional<TActionsAcompte> ActionsAcompte(const QString& Etat, double Paiement)
{
    // A row without a state is treated like one in course: it can be modified, but not yet paid,
    // printed or refunded.
    if (Etat.isEmpty() || Etat == QStringLiteral("En cours"))
        return TActionsAcompte{true, false, false, false};
    // Modification stays open after the declaration, although the entry window then disables its
    // fields.
    if (Etat == S("Déclarée"))
        return TActionsAcompte{true, true, true, false};
    // The sign of the paid amount decides on the refund. With PAIEMENT at -250.00 both the summary
    // and the refund are offered; with 250.00 or 0.00 only the summary is.
    if (Etat == S("Déclarée et payée"))
        return TActionsAcompte{false, false, true, Paiement < 0};
    return std::nullopt;
}

} // namespace

TFrmDecla_TVA_2::TFrmDecla_TVA_2(QWidget* parent)
    : QDialog(parent)
    , declarations_(MdDeclaTVA, this)
    , ca12_(MdDeclaTVACA12, this)
    , module_(MdDeclaTVA_ACPT, this)
{
    setObjectName(QStringLiteral("FrmDecla_TVA_2"));
    setWindowTitle(S("Déclarations des acomptes de TVA"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmDecla_TVA_2 = this;
    TSQuery& liste = module_->TblListeDeclaTVA;
    TSQuery& paiements = module_->TblListeDeclaTVARglt;

    LblOnlDecla = new QPushButton(S("Déclarations"), this);
    LblOnlDecla->setObjectName(QStringLiteral("LblOnlDecla"));
    LblPnlPaiement = new QPushButton(QStringLiteral("Paiements"), this);
    LblPnlPaiement->setObjectName(QStringLiteral("LblPnlPaiement"));
    for (QPushButton* onglet : {LblOnlDecla, LblPnlPaiement}) {
        onglet->setFlat(true);
        onglet->setAutoDefault(false);
    }
    auto* modeleListe = new DataSetModel(&liste, this);
    // Fields and headings are matched by position, so a column added to one list needs its heading
    // at the same place in the other.
    modeleListe->SetColumns(
        {QStringLiteral("DATE_DEB_CALC"), QStringLiteral("DATE_FIN_CALC"), QStringLiteral("MOIS_ANNEE"), QStringLiteral("DATE_DECLARATION"),
            QStringLiteral("MONTANT_DU"), QStringLiteral("PAIEMENT"), QStringLiteral("SOLDE"), QStringLiteral("ETAT")},
        {S("Début Période"), S("Fin de période"), S("Mois Déclaration"), S("Date déclaration"), S("Montant dû"), S("Paiement / Remboursement"),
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
    // Moves made with the navigation bar also refresh the buttons, on either tab.
    Navigation->ApresMouvement = [this] { MajBoutons(); };

    const auto bouton = [this](const char* Nom, const char* Texte, const char* Bulle = nullptr) {
        // The object name is plain ASCII, while the caption and the tooltip contain accents and
        // must be read as UTF-8.
        return BoutonVerre(
            this, QString::fromLatin1(Nom), QString::fromUtf8(Texte), BleuRepos, BleuSurvol, Bulle ? QString::fromUtf8(Bulle) : QString());
    };
    BtnPreparerDecla = bouton("BtnPreparerDecla", "Préparer déclaration");
    BtnModifier = bouton("BtnModifier", "Modifier déclaration", "Modifier la déclaration sélectionnée dans le tableau");
    BtnPayer = bouton("BtnPayer", "Enregistrer paiement");
    BtnRecapitulatif = bouton("BtnRecapitulatif", "Rapport récapitulatif");
    BtnRemboursement = bouton("BtnRemboursement", "Enregistrer remboursement");
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnPreparerDecla, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Saisir(true); }); });
    connect(BtnModifier, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Saisir(false); }); });
    connect(BtnPayer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Regler(false); }); });
    connect(BtnRemboursement, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Regler(true); }); });
    // The ID is read at the moment of the click, so the report is about the deposit selected then.
    connect(BtnRecapitulatif, &QPushButton::clicked, this,
        [this] { ExecuterCommande([this] { ImprimerDeclaTVA_ACPT(*module_, Champ(module_->TblListeDeclaTVA, "ID").AsInteger()); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(LblOnlDecla, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { AfficherOnglet(true); }); });
    connect(LblPnlPaiement, &QPushButton::clicked, this, [this] {
        ExecuterCommande([this] {
            // The payments are read again each time the tab is opened, so one recorded in the
            // meantime appears.
            Rouvrir(module_->TblListeDeclaTVARglt);
            module_->TblListeDeclaTVARglt.First();
            AfficherOnglet(false);
        });
    });

    // Set before showEvent opens the lists, because the formats are applied on opening. These two
    // handlers capture nothing from the window, so they can stay on the datasets after it is gone.
    liste.AfterOpen = [](TDataSet& Liste) {
        for (const char* date : {"DATE_DEB_CALC", "DATE_FIN_CALC", "DATE_DECLARATION"})
            FormaterDate(Champ(Liste, date));
        for (const char* montant : {"MONTANT_DU", "SOLDE", "PAIEMENT"})
            FormaterChamp(Champ(Liste, montant), QStringLiteral("### ##0.00;-### ##0.00;0.00"), QStringLiteral("0.00"));
    };
    paiements.AfterOpen = [](TDataSet& Paiements) {
        FormaterDate(Champ(Paiements, "DATE_PAIEMENT"));
        FormaterChamp(Champ(Paiements, "MONTANT_REGLE"), QStringLiteral("### ##0.00;-### ##0.00;0.00"), QStringLiteral("0.00"));
    };
    // Cancelling an appended deposit can change the current row, so AfterCancel refreshes the
    // buttons as well as AfterScroll.
    liste.AfterScroll = [this](TDataSet&) { MajBoutons(); };
    liste.AfterCancel = [this](TDataSet&) { MajBoutons(); };

    auto* onglets = new QHBoxLayout;
    onglets->addWidget(LblOnlDecla);
    onglets->addWidget(LblPnlPaiement);
    onglets->addStretch();
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {BtnPreparerDecla, BtnModifier, BtnPayer, BtnRecapitulatif, BtnRemboursement})
        actions->addWidget(b);
    actions->addStretch();
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(actions);
    page->addLayout(onglets);
    page->addWidget(PnlDeclaration, 1);
    page->addWidget(PnlPaiement, 1);
    page->addLayout(bas);
    // Only the declarations are visible at first; AfficherOnglet later shows one panel and hides
    // the other.
    PnlPaiement->hide();
    TaillerFenetre(*this, {960, 560});
}

TFrmDecla_TVA_2::~TFrmDecla_TVA_2()
{
    TSQuery& liste = module_->TblListeDeclaTVA;
    // Both handlers hold this window's address. Left in place, the next move in the list would
    // call into a destroyed object.
    liste.AfterScroll = nullptr;
    liste.AfterCancel = nullptr;
    if (FrmDecla_TVA_2 == this)
        FrmDecla_TVA_2 = nullptr;
}

void TFrmDecla_TVA_2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A repeated show event must not reopen the list, which would lose the user's place in it.
    if (montre_)
        return;
    montre_ = true;
    // Cleared at the start so that a change reported before this window opened does not count as
    // one made here.
    DonneesModifiees = false;
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    ExecuterCommande([this] {
        Rouvrir(module_->TblListeDeclaTVA);
        module_->TblListeDeclaTVA.First();
        AfficherOnglet(true);
    });
}

void TFrmDecla_TVA_2::done(int Resultat)
{
    // A payment changed the figures of the main window.
    RafraichirPrincipaleApresModification();
    QDialog::done(Resultat);
}

void TFrmDecla_TVA_2::AfficherOnglet(bool Declarations)
{
    PnlDeclaration->setVisible(Declarations);
    PnlPaiement->setVisible(!Declarations);
    // The bar must follow the visible grid. MajBoutons comes afterwards because it updates the bar
    // for the dataset it now points to.
    Navigation->ChangerDataSet(Declarations ? static_cast<TDataSet*>(&module_->TblListeDeclaTVA) : &module_->TblListeDeclaTVARglt);
    MajBoutons();
}

void TFrmDecla_TVA_2::MajBoutons()
{
    Navigation->MajNavigation();
    // The buttons depend on the selected deposit even while the payments tab is showing.
    const TSQuery& liste = module_->TblListeDeclaTVA;
    // Starting with a value, not an empty optional, separates the two cases: a closed or empty
    // list disables the buttons quietly, while an unknown state also shows the error.
    std::optional<TActionsAcompte> actions = TActionsAcompte{};
    if (liste.Active() && !liste.IsEmpty()) {
        actions = ActionsAcompte(Champ(liste, "ETAT").AsString(), Champ(liste, "PAIEMENT").AsFloat());
        if (!actions)
            MessageDlgErreur(
                S("Une erreur s'est produite pour déterminer l'état de la déclaration de TVA, veuillez contacter le support à ") + MailSupport());
    }
    // After the error message the unknown state falls back to all actions refused, so nothing can
    // be started on that deposit.
    const TActionsAcompte a = actions.value_or(TActionsAcompte{});
    BtnModifier->setEnabled(a.Modifier);
    BtnPayer->setEnabled(a.Payer);
    BtnRecapitulatif->setEnabled(a.Recapitulatif);
    BtnRemboursement->setEnabled(a.Rembourser);
}

void TFrmDecla_TVA_2::Saisir(bool Nouveau)
{
    // Without settings, or with a regime other than R, neither a new nor an existing deposit can
    // be opened.
    if (!ParamGeneraux || ParamGeneraux->WRegimeTVA() != QStringLiteral("R")) {
        MessageDlgErreur(S("Vous devez effectuer le paramétrage de la TVA avant de pouvoir préparer votre déclaration"));
        return;
    }
    // The entry window reads this global when it is first shown, so it must be set before the
    // window is created.
    NouvelAcompteTVA = Nouveau;
    CreerFicheSelect(FrmAcompteTVA);
    // Returns to the declarations whichever tab was showing, and recomputes the buttons from the
    // current row.
    AfficherOnglet(true);
}

void TFrmDecla_TVA_2::Regler(bool Remboursement)
{
    // The module must know whether a payment or a refund is meant before the payment window opens.
    module_->PreparerReglement(Remboursement);
    CreerFicheSelect(FrmPaiementTVA_ACPT);
    // Keeps the tab the user was on. The call is still needed, because a settlement can change the
    // deposit's state and therefore its buttons.
    AfficherOnglet(PnlDeclaration->isVisible());
}
