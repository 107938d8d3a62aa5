/*
 * Lets the user pick one row of a reference table by typing part of its name. The dialog runs its
 * query once when built and again at each change of the search text; the grid shows the result
 * through a model on that same query. The two functions at the end supply the SQL and columns for
 * communes and countries, run the dialog, then read the chosen row from its query, so the dialog
 * has to outlive that reading.
 */
#include "FSelNaissance.h"

#include "ComposantsComplement.h"
#include "ConditionsRecherche.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "Messages.h"
#include "Query.h"
#include "TailleEcran.h"
#include "TexteErreur.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

QPushButton* Bouton(QWidget* Parent, const char* Nom, const QString& Libelle)
{
    auto* bouton = new TAdvGlowButton(Libelle, Parent);
    bouton->setObjectName(QLatin1String(Nom));
    ColorGlassButton(*bouton);
    return bouton;
}

} // namespace

TFrmSelNaissance::TFrmSelNaissance(TDatabase& Base, const QString& Titre, const QString& Modele, const QString& ColonneRecherche, const QStringList& Colonnes,
    const QStringList& Titres, QWidget* parent)
    : QDialog(parent)
    , modele_(Modele)
    , colonneRecherche_(ColonneRecherche)
{
    setObjectName(QStringLiteral("FrmSelNaissance"));
    setWindowTitle(Titre);
    // Query, model and grid work on the same rows; as children of the dialog they disappear with
    // it.
    QrListe = new TQuery(this);
    QrListe->setObjectName(QStringLiteral("QrListe"));
    QrListe->SetDatabase(&Base);
    auto* modele = new DataSetModel(QrListe, this);
    modele->SetColumns(Colonnes, Titres);
    DbgListe = new TGrille(QStringLiteral("DbgListe"), QrListe, modele, this);
    EdRecherche = new QLineEdit(this);
    EdRecherche->setObjectName(QStringLiteral("EdRecherche"));
    BtnValider = Bouton(this, "BtnValider", QStringLiteral("Valider"));
    BtnAnnuler = Bouton(this, "BtnAnnuler", QStringLiteral("Annuler"));
    connect(EdRecherche, &QLineEdit::textChanged, this, &TFrmSelNaissance::Filtrer);
    connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click on a row is worth "Valider".
    connect(DbgListe, &QTableView::doubleClicked, this, &QDialog::accept);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(new QLabel(QStringLiteral("Rechercher"), this));
    page->addWidget(EdRecherche);
    page->addWidget(DbgListe, 1);
    page->addLayout(boutons);
    TaillerFenetre(*this, {560, 480});
    // Fills the list before the first keystroke; it needs the query and the search box, so it
    // comes after both.
    Filtrer();
}

// Rebuilds the query from the template each time, so conditions never pile up from one keystroke
// to the next. The typed text is passed as a separate value beside the name NOM, not pasted into
// the SQL here. The cursor then returns to the first row, which makes that row the choice if the
// user validates without selecting another.
void TFrmSelNaissance::Filtrer()
{
    // Called from the search box's signal: a failure is told here.
    try {
        TConditionsRecherche recherche;
        recherche.Contient(colonneRecherche_, QStringLiteral("NOM"), EdRecherche->text());
        recherche.Preparer(*QrListe, modele_);
        QrListe->Open();
        QrListe->First();
    } catch (const std::exception& e) {
        MessageDlgErreur(TexteErreur(e));
    }
}

// Being accepted is not enough: "Valider" also closes the window when the search matches nothing,
// and there is then no row to read.
bool TFrmSelNaissance::Choisi() const
{
    return result() == QDialog::Accepted && !QrListe->IsEmpty();
}

bool SelectCommuneNaissance(TDatabase& Base, QString& Commune, QString& Libelle, QString& Departement)
{
    // "%1" touches the table name and precedes "Order by", so the text put in its place has to
    // bring its own leading space and be a complete condition clause.
    const auto fenetre = std::make_unique<TFrmSelNaissance>(Base, QStringLiteral("Sélection de la commune de naissance de votre client"),
        QStringLiteral("Select CODE, LIBELLE_COMMUNE, CODE_DEPARTEMENT, CODE_COMMUNE From SAP_COMMUNE%1 Order by LIBELLE_COMMUNE"),
        QStringLiteral("LIBELLE_COMMUNE"), QStringList{QStringLiteral("LIBELLE_COMMUNE"), QStringLiteral("CODE_DEPARTEMENT"), QStringLiteral("CODE")},
        QStringList{QStringLiteral("Commune"), QStringLiteral("Département"), QStringLiteral("Code INSEE")});
    fenetre->exec();
    // On a refusal the caller's three strings keep their previous values.
    if (!fenetre->Choisi())
        return false;
    // Only a reference to the dialog's query: the fields must be read before the function returns
    // and destroys the dialog. The number returned is CODE_COMMUNE, not the CODE shown in the grid
    // under "Code INSEE".
    const TQuery& l = *fenetre->QrListe;
    Commune = l.FieldByName(QStringLiteral("CODE_COMMUNE")).AsString();
    Libelle = l.FieldByName(QStringLiteral("LIBELLE_COMMUNE")).AsString();
    Departement = l.FieldByName(QStringLiteral("CODE_DEPARTEMENT")).AsString();
    return true;
}

bool SelectPaysNaissance(TDatabase& Base, QString& Code, QString& Libelle, bool)
{
    const auto fenetre = std::make_unique<TFrmSelNaissance>(Base, QStringLiteral("Sélection du pays de naissance de votre client"),
        QStringLiteral("Select COG, LIB_COG, SAISIE_COMMUNE From SAP_PAYS_INSEE%1 Order by LIB_COG"), QStringLiteral("LIB_COG"),
        QStringList{QStringLiteral("LIB_COG"), QStringLiteral("COG")}, QStringList{QStringLiteral("Pays"), QStringLiteral("Code INSEE")});
    fenetre->exec();
    if (!fenetre->Choisi())
        return false;
    // Here the code returned is the one the grid shows. As for communes, the outputs are written
    // only after a choice.
    Code = fenetre->QrListe->FieldByName(QStringLiteral("COG")).AsString();
    Libelle = fenetre->QrListe->FieldByName(QStringLiteral("LIB_COG")).AsString();
    return true;
}
