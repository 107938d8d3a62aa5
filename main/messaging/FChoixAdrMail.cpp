/*
 * Lets the user tick the contacts who get a document and turns the ticks into a list of addresses.
 * The ticks live in the CLI_SELECTION column of the shared data set, not in the window, so
 * ChoisirAdressesMail can read them there once the dialog is accepted. They are posted as they are
 * made: a cancel leaves Adresses alone but does not take them back. The caption of BtnTous doubles
 * as state, since it decides what the next click on it does.
 */
#include "FChoixAdrMail.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "MFactures.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString Coche = QStringLiteral("T"), NonCoche = QStringLiteral("F");

TClientDataSet& Contacts()
{
    return MdFactures->CdsClientMail;
}

// The tick of the row the data set stands on, so what it reads or writes depends on the cursor.
TField& Selection()
{
    return Contacts().FieldByName(QStringLiteral("CLI_SELECTION"));
}

// Goes over every contact, the grid held still, and comes back to the current one.
template <class Action> void ParcourirContacts(Action&& Pour)
{
    TClientDataSet& contacts = Contacts();
    // Read before First moves the cursor; zero or less means there was no current row to come back
    // to.
    const int courant = contacts.RecNo();
    for (contacts.First(); !contacts.Eof(); contacts.Next())
        Pour();
    if (courant > 0)
        contacts.SetRecNo(courant);
}

} // namespace

TFrmChoixAdrMail::TFrmChoixAdrMail(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmChoixAdrMail"));
    setWindowTitle(QStringLiteral("Sélectionner les contacts à qui envoyer le document"));
    TClientDataSet& contacts = Contacts();
    auto* source = new DataSetModel(&contacts, this);
    source->SetColumns({QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("CLI_MAIL"), QStringLiteral("CLI_SELECTION")},
        {QStringLiteral("Interlocuteur"), QStringLiteral("Courriel"), QStringLiteral("Sélection")});
    DbgModePaiement = new TGrille(QStringLiteral("DbgModePaiement"), &contacts, source, this);
    DbgModePaiement->setToolTip(QStringLiteral(
        "Liste des contacts clients ayant une adresse e-mail - utiliser la molette de la souris ou les boutons pour naviguer dans la grille"));
    DbgModePaiement->DimensionnerColonnes({220, 385, 89});
    Navigation = new TNavigation(&contacts, this);

    BtnSelUn = BoutonVerre(this, QStringLiteral("BtnSelUn"), QStringLiteral("Sélection"), GrisRepos, GrisSurvol,
        QStringLiteral("Sélectionner l'adresse e-mail du tableau"));
    BtnTous = BoutonVerre(this, QStringLiteral("BtnTous"), QString(), GrisRepos, GrisSurvol);
    // The window opens on "Tous" whatever ticks the rows already carry, so a first click ticks
    // them all.
    LibelleTous(false);
    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnSelUn, &QPushButton::clicked, this, &TFrmChoixAdrMail::SelectionnerUn);
    connect(BtnTous, &QPushButton::clicked, this, &TFrmChoixAdrMail::SelectionnerTous);
    connect(BtnNouveau, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // A double click validates the whole window with the ticks as they stand; it does not tick the
    // row.
    connect(DbgModePaiement, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(DbgModePaiement, &QTableView::clicked, Navigation, &TNavigation::MajNavigation);

    auto* choix = new QHBoxLayout;
    choix->addWidget(BtnSelUn);
    choix->addWidget(BtnTous);
    choix->addStretch();
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnNouveau);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(choix);
    page->addWidget(DbgModePaiement, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {760, 360});
}

void TFrmChoixAdrMail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without general settings the hints stay as they were built.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    Navigation->MajNavigation();
    DbgModePaiement->setFocus(Qt::OtherFocusReason);
}

void TFrmChoixAdrMail::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        BtnFermer->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmChoixAdrMail::LibelleTous(bool ToutCoche)
{
    BtnTous->setText(ToutCoche ? QStringLiteral("Aucun") : QStringLiteral("Tous"));
    BtnTous->setToolTip(
        ToutCoche ? QStringLiteral("Décocher toutes les adresses e-mail") : QStringLiteral("Sélectionner toutes les adresses e-mail"));
}

void TFrmChoixAdrMail::SelectionnerUn()
{
    TClientDataSet& contacts = Contacts();
    if (contacts.IsEmpty())
        return;
    contacts.Edit();
    // Only "F" turns into "T". Any other value, an empty one included, becomes "F", so such a row
    // needs two clicks to be ticked.
    Selection().SetAsString(Selection().AsString() == NonCoche ? Coche : NonCoche);
    contacts.Post();
    // One unticked row is enough to keep "Tous": T, T, F gives "Tous", and ticking the third gives
    // "Aucun".
    bool resteNonCoche = false;
    ParcourirContacts([&] { resteNonCoche = resteNonCoche || Selection().AsString() == NonCoche; });
    LibelleTous(!resteNonCoche);
}

void TFrmChoixAdrMail::SelectionnerTous()
{
    // Read once before the loop, so that every row gets the same value.
    const bool cocher = BtnTous->text() == QLatin1String("Tous");
    TClientDataSet& contacts = Contacts();
    ParcourirContacts([&] {
        contacts.Edit();
        Selection().SetAsString(cocher ? Coche : NonCoche);
        contacts.Post();
    });
    // With no contact there is nothing to untick, so the caption stays "Tous".
    LibelleTous(cocher && !contacts.IsEmpty());
}

bool ChoisirAdressesMail(QString& Adresses)
{
    const auto fiche = std::make_unique<TFrmChoixAdrMail>();
    if (fiche->exec() != QDialog::Accepted)
        return false;
    TClientDataSet& contacts = Contacts();
    for (contacts.First(); !contacts.Eof(); contacts.Next())
        if (Selection().AsString() == Coche) {
            // The separator goes in only between addresses: two ticks on an empty text give one
            // ";", and on a text that already holds an address they give two.
            if (!Adresses.isEmpty())
                Adresses += QLatin1Char(';');
            Adresses += contacts.FieldByName(QStringLiteral("CLI_MAIL")).AsString();
        }
    return true;
}
