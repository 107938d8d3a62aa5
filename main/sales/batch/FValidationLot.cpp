/*
 * Runs a batch operation on the ticked invoices, for screens that derive from this one. The grid
 * shows MdBaseFactDev->CdsFactValid, which the derived class reloads through Charger at each
 * change of entity and after a complete run. "Lancer" and its shortcut both trigger ActCreer, and
 * ActCreerExecute then calls Preparer, Executer, TexteCompte and ApresCompte in that order.
 * Executer keeps its count in a variable passed by reference, so the count is still known if the
 * run throws. Avancer is the view's side of the progress report and opens a waiting window for
 * large runs.
 */
#include "FValidationLot.h"

#include "Avancement.h"
#include "BoutonVerre.h"
#include "ChoixEntite.h"
#include "DataSetModel.h"
#include "FAttenteFactures.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "RafraichissementPrincipal.h"
#include "SelectionListe.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

const QString Selection = QStringLiteral("SELECTION");

// Positions in the list given to SetColumns, whose order they must follow: ColDate is 2 and
// ColSelection is 5.
enum Colonne { ColNumero, ColObjet, ColDate, ColClient, ColMontant, ColSelection };

// The date and the tick are centred; the other columns keep the alignment of their values.
class TAlignementValidation : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole && (index.column() == ColDate || index.column() == ColSelection))
            return int(Qt::AlignCenter);
        return QIdentityProxyModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // A click on the box does not tick it: "Sélection" and the double click do.
        return QIdentityProxyModel::flags(index) & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    }
};

// Large runs show their progress; a few invoices go faster than the window would show.
constexpr int SeuilAttente = 50;

} // namespace

TFrmValidationLot::TFrmValidationLot(
    const QString& Nom, const QString& Titre, const QString& NomPanelEntite, const TLargeursValidation& Largeurs, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    setAttribute(Qt::WA_DeleteOnClose);
    DonneesModifiees = false;
    // Lets the module reach Avancer on this screen; the destructor takes the pointer back.
    Module.Vue = this;

    TClientDataSet& liste = MdBaseFactDev->CdsFactValid;
    FormaterChamp(Champ(liste, "DF_MONTANT"), QStringLiteral("### ##0.00;-### ##0.00;0.00"), QStringLiteral("0.00"));
    FormaterDate(Champ(liste, "DF_DATE"));

    PanelEntite = PanneauEntite(this, NomPanelEntite, LblEntite, EdEntite);
    EdEntite->setMinimumWidth(260);

    auto* source = new DataSetModel(&liste, this);
    source->SetColumns({QStringLiteral("DF_NUM"), QStringLiteral("DF_REF"), QStringLiteral("DF_DATE"), QStringLiteral("CLI_RAISOC"),
                           QStringLiteral("DF_MONTANT"), Selection},
        {QStringLiteral("N°"), QStringLiteral("Objet"), QStringLiteral("Date"), QStringLiteral("Raison sociale client"), QStringLiteral("Montant"),
            QStringLiteral("Sélection")});
    auto* affichage = new TAlignementValidation(this);
    affichage->setSourceModel(source);
    DbgExercice = new TGrille(QStringLiteral("DbgExercice"), &liste, affichage, this);
    DbgExercice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgExercice->horizontalHeader()->setStretchLastSection(false);
    // One width for each field of SetColumns, in the same order. Three are common to the screens
    // and three come from the derived class: {100, 97, 85} gives 100, 274, 97, 199, 100 and 85, or
    // 855 in all for a window asked to be 880 wide.
    const int largeurs[] = {Largeurs.Numero, 274, Largeurs.Date, 199, 100, Largeurs.Selection};
    for (int c = 0; c < int(std::size(largeurs)); ++c)
        DbgExercice->setColumnWidth(c, largeurs[c]);

    Navigation = new TNavigation(&liste, this);
    // These four buttons are Navigation's own; the members only give direct access to them.
    BtnFirst = Navigation->BtnFirst;
    BtnPrec = Navigation->BtnPrec;
    BtnSuiv = Navigation->BtnSuiv;
    BtnLast = Navigation->BtnLast;
    BtnTous = BoutonVerre(
        this, QStringLiteral("BtnTous"), QStringLiteral("Tous"), GrisRepos, GrisSurvol, QStringLiteral("Sélectionner toutes les lignes de factures"));
    BtnSelUn = BoutonVerre(
        this, QStringLiteral("BtnSelUn"), QStringLiteral("Sélection"), GrisRepos, GrisSurvol, QStringLiteral("Sélectionner une ligne de facture"));
    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Lancer"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    for (QPushButton* b : {BtnTous, BtnSelUn, BtnNouveau, BtnFermer})
        b->setMinimumSize(100, 32);

    ActCreer = new QAction(QStringLiteral("Exécuter"), this);
    ActCreer->setObjectName(QStringLiteral("ActCreer"));
    ActCreer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // The action is in no menu or toolbar: adding it to the window is what makes its shortcut
    // work.
    addAction(ActCreer);

    LigneHaut = new QHBoxLayout;
    LigneHaut->addWidget(PanelEntite);
    LigneHaut->addStretch();
    auto* bas = new QHBoxLayout;
    bas->addWidget(BtnTous);
    bas->addWidget(BtnSelUn);
    bas->addSpacing(20);
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnNouveau);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(LigneHaut);
    page->addWidget(DbgExercice, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {880, 480});

    connect(BtnTous, &QPushButton::clicked, this, &TFrmValidationLot::BtnTousClick);
    connect(BtnSelUn, &QPushButton::clicked, this, &TFrmValidationLot::BtnSelUnClick);
    connect(DbgExercice, &QTableView::doubleClicked, this, &TFrmValidationLot::BtnSelUnClick);
    connect(DbgExercice, &QTableView::clicked, this, &TFrmValidationLot::MajBoutonsNavigation);
    // The button triggers the action instead of calling the run, so a click and Ctrl+Ins take one
    // path and disabling the action stops both.
    connect(BtnNouveau, &QPushButton::clicked, ActCreer, &QAction::trigger);
    connect(ActCreer, &QAction::triggered, this, &TFrmValidationLot::ActCreerExecute);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
    // Connected after the combo box is built, so building it does not call Charger: the screen
    // first shows the list as its opener loaded it.
    connect(EdEntite, &QComboBox::currentIndexChanged, this, &TFrmValidationLot::EdEntiteChange);
}

TFrmValidationLot::~TFrmValidationLot()
{
    // Module is a member and outlives this body, so its pointer to the view is cleared first.
    Module.Vue = nullptr;
}

void TFrmValidationLot::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    MajBoutonsNavigation();
}

void TFrmValidationLot::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape takes the button's path and accepts, where QDialog would reject.
        BtnFermer->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No button of the screen is pressed by Enter: a run needs "Lancer" or its shortcut.
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFrmValidationLot::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmValidationLot::BtnSelUnClick()
{
    DbgExercice->setUpdatesEnabled(false);
    ExecuterCommande([this] { BasculerSelection(MdBaseFactDev->CdsFactValid, Selection, BtnTous); });
    DbgExercice->setUpdatesEnabled(true);
}

void TFrmValidationLot::BtnTousClick()
{
    // Painting is held back while the rows change, so the grid is redrawn once at the end and not
    // for each row.
    DbgExercice->setUpdatesEnabled(false);
    ExecuterCommande([this] { SelectionnerTous(MdBaseFactDev->CdsFactValid, Selection, BtnTous); });
    DbgExercice->setUpdatesEnabled(true);
    DbgExercice->SuivreDataSet();
    MajBoutonsNavigation();
}

void TFrmValidationLot::EdEntiteChange()
{
    // Stays false when the entity has no invoice and also when Charger does not complete; either
    // way the controls below are disabled. The entity's combo box is not among them, so another
    // one can be chosen.
    bool trouvees = false;
    ExecuterCommande([&] { trouvees = Charger(EdEntite->currentText()); });
    // The reloaded rows are all unticked: the button ticks them.
    BtnTous->setText(QStringLiteral("Tous"));
    if (!trouvees)
        MessageDlgErreur(TexteAucunePourEntite());
    for (QWidget* w : std::initializer_list<QWidget*>{BtnTous, BtnSelUn, BtnNouveau})
        w->setEnabled(trouvees);
    // Disabled along with the button, or Ctrl+Ins would still trigger it.
    ActCreer->setEnabled(trouvees);
    MajBoutonsNavigation();
}

void TFrmValidationLot::ActCreerExecute()
{
    // The button's state is tested first, so Preparer shows no message when there is nothing to
    // run on.
    if (!BtnNouveau->isEnabled() || !Preparer())
        return;
    TClientDataSet& liste = MdBaseFactDev->CdsFactValid;
    const int courante = liste.RecNo();
    int faites = 0;
    // The end common to a complete and a failed run. The application-modal waiting window is
    // destroyed before the message, so that it is not left open around it.
    const auto compte = [&] {
        attente_.reset();
        MessageDlgInfo(TexteCompte(faites));
        ApresCompte(faites);
        // The user's row is restored only if it still exists: with 9 rows left, row 9 is found
        // again, while row 10 is left alone. The test on 0 covers a list that had no current row.
        if (courante > 0 && courante <= liste.RecordCount())
            liste.SetRecNo(courante);
        DbgExercice->setUpdatesEnabled(true);
    };
    DbgExercice->setUpdatesEnabled(false);
    const bool fini = ExecuterCommande([&] {
        try {
            Executer(faites);
        } catch (...) {
            // If Executer had brought faites to 3 before throwing, the user is told of those 3,
            // then the error goes on to ExecuterCommande. Without this the invoices already
            // handled would go unreported.
            compte();
            throw;
        }
        compte();
    });
    // After a failure the list is not reloaded and the screen stays open.
    if (!fini)
        return;
    bool restantes = false;
    ExecuterCommande([&] { restantes = Charger(EdEntite->currentText()); });
    BtnTous->setText(QStringLiteral("Tous"));
    MajBoutonsNavigation();
    // Closes the screen unless the reload says that invoices remain for the entity.
    if (!restantes)
        BtnFermer->click();
}

// The limit itself counts as large: 49 invoices show no window, 50 do. The window is created at
// the first call that needs it and reused by the next ones, until the end of the run resets
// attente_.
void TFrmValidationLot::Avancer(int Faites, int Total)
{
    if (Total < SeuilAttente)
        return;
    if (!attente_) {
        attente_ = std::make_unique<TFrmAttenteFactures>();
        // The screen stays out of reach while the window repaints through the event loop.
        attente_->setWindowModality(Qt::ApplicationModal);
        attente_->LblTitre->setText(QStringLiteral("Veuillez patienter quelques instants..."));
        attente_->LblAction->setText(QStringLiteral("Nombre de factures traitées"));
        attente_->SetTotal(Total);
        attente_->Progress(Total);
    }
    attente_->SetAvancement(Faites);
    attente_->StepProgress(PourcentageAvancement(Faites, Total));
}

// Closing by the button, by Escape or by the end of a run comes through here; the main window is
// refreshed once the dialog is closed.
void TFrmValidationLot::done(int Resultat)
{
    QDialog::done(Resultat);
    RafraichirPrincipaleApresModification();
}
