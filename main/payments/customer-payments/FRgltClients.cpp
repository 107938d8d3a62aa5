/*
 * Lists the receipts of a period and starts the entry of a new one. The dialog creates the data
 * module, publishes itself and the module through the globals FrmRgltClients and MdRgltClients,
 * and loads the current month. A search checks the typed period, remembers the name in condition_
 * and reloads; after an entry the list is reloaded with that remembered name. The flag
 * RecetteEnregistree, cleared on opening and set by the module when a save is committed, tells
 * done whether the main window has to be refreshed.
 */
#include "FRgltClients.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FChoixRglt.h"
#include "FNewRgltClient.h"
#include "FSelection.h"
#include "Globales.h"
#include "Grille.h"
#include "Horloge.h"
#include "MRgltClients.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "RafraichissementPrincipal.h"
#include "UClassesDates.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "UStdDate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using donnees::S;

namespace {

// Must use the same pattern as LireDate, because the constructor writes a date with this one and
// reads it back with the other.
QString TexteJour(const QDate& Date)
{
    return Date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Empty or unreadable text gives an invalid QDate, which the module's ChargerListe replaces by a
// very wide bound.
QDate LireDate(const TDateSaisie* Champ)
{
    return QDate::fromString(Champ->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFrmRgltClients::TFrmRgltClients(QWidget* parent)
    : QDialog(parent)
    , Module(new TMdRgltClients(this))
{
    setObjectName(QStringLiteral("FrmRgltClients"));
    setWindowTitle(S("Règlements clients"));
    // The window deletes itself when closed, and the module goes with it as its child object. The
    // destructor below clears the globals so that nobody keeps a pointer to either.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmRgltClients = this;
    MdRgltClients = Module;
    // Cleared for each opening of the list, so that done refreshes the main window only for
    // receipts saved while this window was open.
    RecetteEnregistree = false;

    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateFin = new TDateSaisie(ControleDate, this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    EdRecherche = new QLineEdit(this);
    EdRecherche->setObjectName(QStringLiteral("EdRecherche"));
    EdRecherche->setToolTip(S("Saisir la référence ou une partie de celle recherchée"));
    BtnRechercher = BoutonVerre(this, QStringLiteral("BtnRechercher"), QStringLiteral("Rechercher"), RougeRepos, RougeSurvol);

    // The order of these columns is the order in the grid, and the names must match the fields the
    // module declares for CdsRgltClients.
    auto* modele = new DataSetModel(&Module->CdsRgltClients, this);
    modele->SetColumns({QStringLiteral("ID"), QStringLiteral("RC_DATE"), QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"),
        QStringLiteral("RC_PAIEMENT"), QStringLiteral("RBA_NOM"), QStringLiteral("MNT_REGLE"), QStringLiteral("RESTE_A_IMPUTER"),
        QStringLiteral("MNT_ECART"), QStringLiteral("TRANSFERT_COMPTA")});
    DbgClient = new TGrille(QStringLiteral("DbgClient"), &Module->CdsRgltClients, modele, this);
    Navigation = new TNavigation(&Module->CdsRgltClients, this);
    BtnFirst = Navigation->BtnFirst;
    BtnPrec = Navigation->BtnPrec;
    BtnSuiv = Navigation->BtnSuiv;
    BtnLast = Navigation->BtnLast;
    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), S("Créer"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, S("Fermer la fenêtre"));
    // Without this, Enter in the search or date fields could press one of these buttons, since
    // push buttons in a QDialog are auto-default.
    for (QPushButton* b : {BtnRechercher, BtnNouveau, BtnFermer})
        b->setAutoDefault(false);
    auto* creer = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), this);
    connect(creer, &QShortcut::activated, this, &TFrmRgltClients::ActCreerExecute);

    auto* recherche = new QHBoxLayout;
    recherche->addWidget(new QLabel(QStringLiteral("Du"), this));
    recherche->addWidget(EdDateDebut);
    recherche->addWidget(new QLabel(QStringLiteral("Au"), this));
    recherche->addWidget(EdDateFin);
    recherche->addWidget(new QLabel(QStringLiteral("Client"), this));
    recherche->addWidget(EdRecherche, 1);
    recherche->addWidget(BtnRechercher);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnNouveau);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(recherche);
    page->addWidget(DbgClient, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 560});

    connect(BtnRechercher, &QPushButton::clicked, this, &TFrmRgltClients::BtnRechercherClick);
    connect(BtnNouveau, &QPushButton::clicked, this, &TFrmRgltClients::ActCreerExecute);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // A click in the grid changes the current row without going through the navigation buttons, so
    // their state has to be brought up to date here too.
    connect(DbgClient, &QTableView::clicked, this, &TFrmRgltClients::MajBoutonsNavigation);
    for (QPushButton* b : {BtnFirst, BtnPrec, BtnSuiv, BtnLast})
        connect(b, &QPushButton::clicked, this, &TFrmRgltClients::MajBoutonsNavigation);

    const QDate jour = Aujourdhui();
    // The first list covers the whole current month: on 14 February 2024 it runs from 01/02/2024
    // to 29/02/2024, the last day coming from NbrJoursDansMois.
    const QDate debut(jour.year(), jour.month(), 1);
    EdDateDebut->setText(TexteJour(debut));
    EdDateFin->setText(TexteJour(QDate(jour.year(), jour.month(), NbrJoursDansMois(jour.month(), jour.year()))));
    ChargerListe(QString(), debut, LireDate(EdDateFin));
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmRgltClients::~TFrmRgltClients()
{
    // The globals are cleared only if they still point to this window and its module, so a later
    // instance that has taken them over keeps its own.
    if (MdRgltClients == Module)
        MdRgltClients = nullptr;
    if (FrmRgltClients == this)
        FrmRgltClients = nullptr;
}

void TFrmRgltClients::ChargerListe(const QString& Condition, const QDate& Debut, const QDate& Fin)
{
    ExecuterCommande([&] { Module->ChargerListe(Condition, Debut, Fin); });
    // The reload puts the list back on its first row, so the navigation buttons are brought in
    // line after it.
    MajBoutonsNavigation();
}

void TFrmRgltClients::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

// Both fields empty is a valid answer and means no period: the function returns true with two null
// dates. One field alone is refused, with the focus on the empty one, and so is an end before the
// start; the same day in both is accepted.
bool TFrmRgltClients::LirePeriode(QDate& Debut, QDate& Fin)
{
    for (TDateSaisie* champ : {EdDateDebut, EdDateFin})
        if (!champ->Controler())
            return false;
    const bool sansDebut = EdDateDebut->text().trimmed().isEmpty();
    const bool sansFin = EdDateFin->text().trimmed().isEmpty();
    Debut = Fin = QDate();
    if (sansDebut && sansFin)
        return true;
    const auto refuser = [](const char* Message, TDateSaisie* Champ) {
        MessageDlgErreur(S(Message));
        Champ->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (sansDebut)
        return refuser(
            "La date de début de période est obligatoire lorsque la date de fin est renseignée, veuillez vérifier votre saisie", EdDateDebut);
    if (sansFin)
        return refuser(
            "La date de fin de période est obligatoire lorsque la date de début est renseignée, veuillez vérifier votre saisie", EdDateFin);
    Debut = LireDate(EdDateDebut);
    Fin = LireDate(EdDateFin);
    if (Fin < Debut)
        return refuser("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie", EdDateDebut);
    return true;
}

void TFrmRgltClients::BtnRechercherClick()
{
    // The name is remembered only once the period is accepted, so a refused search leaves
    // condition_ empty and the list on screen unchanged.
    condition_.clear();
    QDate debut, fin;
    if (!LirePeriode(debut, fin))
        return;
    condition_ = EdRecherche->text().trimmed().toUpper();
    ChargerListe(condition_, debut, fin);
}

// Asks for the kind of payment first and stops there if the user gives up. Choice 1 opens the
// entry on invoices and credit notes, any other on deposit invoices. The list is reloaded however
// the entry ends.
void TFrmRgltClients::ActCreerExecute()
{
    int choix = 0;
    if (!ChoixTypeReglement(choix))
        return;
    ExecuterCommande([&] {
        // The entry works on this window's module, so both share the same datasets. It lives on
        // the stack: the guard declared after it is destroyed first, which clears the global
        // before the dialog goes, even when exec leaves by an exception.
        TFrmNewRgltClient saisie(*Module, choix == 1, this);
        FrmNewRgltClient = &saisie;
        struct TReference {
            ~TReference() { FrmNewRgltClient = nullptr; }
        } reference;
        saisie.exec();
    });
    // The list is read again, on what the search fields hold now.
    QDate debut, fin;
    // The dates are read when both fields are filled or both are empty. With only one filled they
    // stay null and the list is reloaded without a period, with no message at this point.
    if (EdDateDebut->text().trimmed().isEmpty() == EdDateFin->text().trimmed().isEmpty()) {
        debut = LireDate(EdDateDebut);
        fin = LireDate(EdDateFin);
    }
    ChargerListe(condition_, debut, fin);
}

// Accepting or rejecting a QDialog ends here, which makes it the one place for the refresh of the
// main window.
void TFrmRgltClients::done(int Resultat)
{
    QDialog::done(Resultat);
    RafraichirPrincipaleApresModification(RecetteEnregistree);
}

void OuvrirRgltClients()
{
    CreerFicheSelect(FrmRgltClients);
}
