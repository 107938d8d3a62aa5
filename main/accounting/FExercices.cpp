/*
 * Lists the fiscal years held by its own TMdExercice and runs the commands on the selected one.
 * Creation and modification put QrExercice in insert or edit, then Saisir opens the entry window,
 * which raises ExerciceEnregistre when its save button is pressed; reject reads that flag to
 * decide whether the main window must reopen the year. MajBoutons keeps buttons and actions in
 * line with the state of the selected year. OuvrirExercicesFiscaux shows the window, then rereads
 * the years through the separate query of MdBaseFactDev.
 */
#include "FExercices.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FAjoutModEx.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "MExercice.h"
#include "Messages.h"
#include "Navigation.h"
#include "RafraichissementPrincipal.h"
#include "RegistreFenetres.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UOuvertureDossier.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TFrmExercices::TFrmExercices(QWidget* parent)
    : QDialog(parent)
    , module_(new TMdExercice(this))
{
    setObjectName(QStringLiteral("FrmExercices"));
    setWindowTitle(QStringLiteral("Exercices comptable"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The entry window finds its dataset through this global, so it must be set before any entry
    // opens.
    MdExercice = module_;
    module_->VueListe = this;
    ExerciceEnregistre = false;

    TSQuery& exercices = module_->QrExercice;
    auto* source = new DataSetModel(&exercices, this);
    source->SetColumns(
        {QStringLiteral("ID"), QStringLiteral("DT_DEB_EX"), QStringLiteral("DT_FIN_EX"), QStringLiteral("EX_CLOTURE"), QStringLiteral("EX_DEFAULT")},
        {QStringLiteral("Exercice"), QStringLiteral("Date de début"), QStringLiteral("Date de fin"), QStringLiteral("Cloturé"),
            QStringLiteral("Défaut")});
    DbgExercice = new TGrille(QStringLiteral("DbgExercice"), &exercices, source, this);
    Navigation = new TNavigation(&exercices, this);

    BtnNouveau
        = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Créer"), RougeRepos, RougeSurvol, QStringLiteral("Créer nouvel exercice"));
    BtnModifier = BoutonVerre(this, QStringLiteral("BtnModifier"), QStringLiteral("Modifier"), GrisRepos, GrisSurvol);
    BtnCloturer = BoutonVerre(this, QStringLiteral("BtnCloturer"), QStringLiteral("Clôturer Exercice"), GrisRepos, GrisSurvol);
    BtnValidation = BoutonVerre(this, QStringLiteral("BtnValidation"), QStringLiteral("Validation écritures"), GrisRepos, GrisSurvol);
    BtnGenererDocument = BoutonVerre(this, QStringLiteral("BtnGenererDocument"), QStringLiteral("Générer documents"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);

    // Adding the action to the window itself makes its shortcut work although no menu holds it.
    const auto action = [this](const QString& nom, const QString& libelle, const QKeySequence& touche) {
        auto* a = new QAction(libelle, this);
        a->setObjectName(nom);
        a->setShortcut(touche);
        addAction(a);
        return a;
    };
    ActCreer = action(QStringLiteral("ActCreer"), QStringLiteral("Créer"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ActModifier = action(QStringLiteral("ActModifier"), QStringLiteral("Modifier"), QKeySequence(Qt::CTRL | Qt::Key_M));
    ActCloturer = action(QStringLiteral("ActCloturer"), QStringLiteral("Clôturer Exercice"), QKeySequence(Qt::CTRL | Qt::Key_C));
    ActValidation = action(QStringLiteral("ActValidation"), QStringLiteral("Validation écritures"), QKeySequence());
    connect(ActCreer, &QAction::triggered, this, [this] { Creer(); });
    connect(BtnNouveau, &QPushButton::clicked, this, [this] { Creer(); });
    connect(ActModifier, &QAction::triggered, this, [this] { Modifier(); });
    // Passing through the action means one state governs both ways in: a disabled action ignores
    // trigger, whether it comes from the click or elsewhere.
    connect(BtnModifier, &QPushButton::clicked, ActModifier, &QAction::trigger);
    connect(ActCloturer, &QAction::triggered, this, [this] { Cloturer(); });
    connect(BtnCloturer, &QPushButton::clicked, ActCloturer, &QAction::trigger);
    connect(ActValidation, &QAction::triggered, this, [this] { ExecuterCommande([this] { Fenetres::ValiderEcritures(this); }); });
    connect(BtnValidation, &QPushButton::clicked, ActValidation, &QAction::trigger);
    connect(BtnGenererDocument, &QPushButton::clicked, this, [this] { GenererDocuments(); });
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmExercices::reject);
    connect(DbgExercice, &QTableView::doubleClicked, this, [this] { DbgExerciceDblClick(); });
    connect(DbgExercice, &QTableView::clicked, this, [this] { Navigation->MajNavigation(); });
    // These buttons move to another year, which may be closed where the previous one was open, so
    // the commands are worked out again.
    for (QPushButton* b : {Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
        connect(b, &QPushButton::clicked, this, &TFrmExercices::MajBoutons);

    // The navigation on a row of its own leaves the six buttons the room of their captions.
    auto* deplacement = new QHBoxLayout;
    deplacement->addWidget(Navigation);
    deplacement->addStretch();
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    for (QPushButton* b : {BtnNouveau, BtnModifier, BtnCloturer, BtnValidation, BtnGenererDocument, BtnFermer}) {
        // A button is never narrower than its caption needs; a larger minimum already set is kept.
        b->setMinimumWidth(std::max(b->minimumWidth(), b->sizeHint().width()));
        bas->addWidget(b);
    }
    auto* page = new QVBoxLayout(this);
    page->addWidget(DbgExercice);
    page->addLayout(deplacement);
    page->addLayout(bas);
    TaillerFenetre(*this, {860, 420});
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmExercices::~TFrmExercices()
{
    // module_ is a child object and is destroyed after this body, in the QObject destructor.
    // Without this line it would still point to a view that is already gone.
    module_->VueListe = nullptr;
    if (FrmExercices == this)
        FrmExercices = nullptr;
}

void TFrmExercices::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The years are loaded at each showing, and the buttons are set afterwards from what was read.
    // If opening fails and the query stays inactive, the commands on a row end up disabled.
    ExecuterCommande([this] { module_->Ouvrir(); }, module_->QrExercice);
    MajBoutons();
}

// Without a row, the commands on a year are all off. On an open year, modification, closing and
// validation are on and document generation is off; on a closed one it is the reverse. Creation is
// left alone, its limit being checked in Creer.
void TFrmExercices::MajBoutons()
{
    const TSQuery& exercices = module_->QrExercice;
    const bool ligne = exercices.Active() && !exercices.IsEmpty();
    // Only "T" means closed: an empty EX_CLOTURE counts as open. The test on ligne comes first so
    // that the field is not read without a current row.
    const bool ouvert = ligne && exercices.FieldByName(QStringLiteral("EX_CLOTURE")).AsString() != QStringLiteral("T");
    for (QPushButton* b : {BtnModifier, BtnCloturer, BtnValidation})
        b->setEnabled(ouvert);
    for (QAction* a : {ActModifier, ActCloturer, ActValidation})
        a->setEnabled(ouvert);
    BtnGenererDocument->setEnabled(ligne && !ouvert);
    Navigation->MajNavigation();
}

void TFrmExercices::Cloturer()
{
    ExecuterCommande([this] { Fenetres::CloturerExercice(this, *module_); });
    // Run whatever the outcome, since the selected year may have changed from open to closed.
    MajBoutons();
}

// Makes no check of its own: it relies on MajBoutons, which enables the button only on a closed
// current year. The year is passed as its ID and its two bounds, cut down to dates.
void TFrmExercices::GenererDocuments()
{
    const TSQuery& exercices = module_->QrExercice;
    Fenetres::RegenererDocuments(this, exercices.FieldByName(QStringLiteral("ID")).AsInteger(),
        exercices.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date(),
        exercices.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date());
}

void TFrmExercices::Creer()
{
    ExecuterCommande([this] {
        // With one year open the creation goes on; with two it stops before Append, so the query
        // is not left in insert state.
        if (module_->ExercicesOuverts() >= 2) {
            MessageDlgErreur(QStringLiteral("Vous ne pouvez pas ouvrir plus de 2 exercices simultanément, <B>création impossible</B>"));
            return;
        }
        module_->QrExercice.Append();
        Saisir();
    });
}

void TFrmExercices::Modifier()
{
    ExecuterCommande([this] {
        module_->QrExercice.Edit();
        Saisir();
    });
}

// Shared by creation and modification. The row must already be in insert or edit, because the
// entry window reads that state as it is built.
void TFrmExercices::Saisir()
{
    CreerFicheSelect(FrmAjoutModEx);
    MajBoutons();
}

// The state of BtnModifier stands for "the selected year is open", so a double click obeys the
// same rule as the button.
void TFrmExercices::DbgExerciceDblClick()
{
    if (module_->QrExercice.IsEmpty())
        Creer();
    else if (BtnModifier->isEnabled())
        Modifier();
    else
        MessageDlgErreur(QStringLiteral("Vous ne pouvez pas modifier les éléments d'un exercice clôturé"));
}

void TFrmExercices::reject()
{
    int ouverts = 0;
    // If the years cannot be counted, the window stays open rather than closing on an unknown
    // state.
    if (!ExecuterCommande([this, &ouverts] { ouverts = module_->ExercicesOuverts(); }))
        return;
    if (ouverts == 0) {
        MessageDlgErreur(QStringLiteral("Vous devez saisir un exercice avant de fermer cette page, <B>fermeture de la page impossible</B>"));
        return;
    }
    // Worked out before closing, because QDialog::reject schedules the deletion of this window.
    // What follows uses the local copy and a global, no member. The year is reopened only after a
    // save was asked for and with automatic calculation on.
    const bool relire = !module_->QrExercice.IsEmpty() && ExerciceEnregistre && ParamGeneraux && ParamGeneraux->WCalculAuto();
    QDialog::reject();
    if (relire && OuvertureExercicePrincipale)
        OuvertureExercicePrincipale();
}

void OuvrirExercicesFiscaux()
{
    CreerFicheSelect(FrmExercices);
    TSQuery& exercices = MdBaseFactDev->QrExercice;
    // This query is not the one the window works on; closing and reopening it brings in the years
    // just entered. If there are still none, the window is offered again and VerifExerciceOuvert
    // is not reached.
    exercices.Close();
    exercices.Open();
    if (exercices.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucun exercice ouvert - <B>Vous devez créer un exercice fiscal</B>"));
        CreerFicheSelect(FrmExercices);
        return;
    }
    VerifExerciceOuvert();
}
