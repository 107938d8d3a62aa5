/*
 * Lists suppliers with their town and narrows the list as the user types in four search boxes. The
 * constructor adapts the general selection list and ties each box to Rechercher, which builds the
 * request again from all four texts. SelectFournisseur runs the window and copies the chosen row
 * out to the caller.
 */
#include "FAideFournisseur.h"

#include "ConditionsRecherche.h"
#include "ControlesRecherche.h"
#include "Grille.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The inner join leaves out a supplier without an address row, and one with several address rows
// appears once for each. The constructor empties %1 for the first, unfiltered list; Rechercher
// hands over the template with the marker still in it.
const QString ModeleSelect = QStringLiteral("Select F.FOU_CODE, F.FOU_RAISOC, A.FOU_CP, A.FOU_VILLE From FOURNISSEUR F "
                                            "Join FOU_ADR A On A.FOU_CODE = F.FOU_CODE%1 Order by F.FOU_CODE");

} // namespace

TFrmAideFournisseur::TFrmAideFournisseur(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmAideFournisseur"), QStringLiteral("Sélection fournisseur"), ModeleSelect.arg(QString()),
        {{QStringLiteral("FOU_CODE"), QStringLiteral("Fournisseur"), 90, ftString, 7},
            {QStringLiteral("FOU_RAISOC"), QStringLiteral("Raison sociale"), 300, ftString, 60},
            {QStringLiteral("FOU_CP"), QStringLiteral("Code Postal"), 90, ftString, 10},
            {QStringLiteral("FOU_VILLE"), QStringLiteral("Commune"), 220, ftString, 54}},
        parent)
{
    // The controls belong to the base list; only their object names are changed for this window.
    DbgExercice->setObjectName(QStringLiteral("DbgListe"));
    BtnValider->setObjectName(QStringLiteral("BtOk"));
    BtnAnnuler->setObjectName(QStringLiteral("BtAnnuler"));
    // The picker's grid chooses through Valider or Enter only.
    disconnect(DbgExercice, &QTableView::doubleClicked, this, nullptr);

    // The maximum lengths repeat the sizes declared for the four columns above.
    EdRechClient = BoiteRecherche(this, QStringLiteral("EdRechClient"), 7);
    EdRechRaisoc = BoiteRecherche(this, QStringLiteral("EdRechRaisoc"), 60);
    EdRechCP = BoiteRecherche(this, QStringLiteral("EdRechCP"), 10);
    EdRechVille = BoiteRecherche(this, QStringLiteral("EdRechVille"), 54);
    auto* recherche = new QGridLayout;
    const std::pair<const char*, QLineEdit*> boites[]
        = {{"Fournisseur", EdRechClient}, {"Raison sociale", EdRechRaisoc}, {"Code postal", EdRechCP}, {"Ville", EdRechVille}};
    int colonne = 0;
    // Label and box share a column, in rows 0 and 1. The increment waits for the second call, so
    // the pairs fill columns 0 to 3.
    for (const auto& [libelle, edit] : boites) {
        recherche->addWidget(new QLabel(QString::fromUtf8(libelle), this), 0, colonne);
        recherche->addWidget(edit, 1, colonne++);
        // textChanged also fires when code sets the text, so each change of a box, typed or not,
        // selects again.
        connect(edit, &QLineEdit::textChanged, this, &TFrmAideFournisseur::Rechercher);
    }
    Disposition->insertLayout(0, recherche);
    TaillerFenetre(*this, {760, 480});
}

// The boxes are the only state of the search: conditions are rebuilt from nothing on each call, so
// clearing one box leaves the other three in force.
void TFrmAideFournisseur::Rechercher()
{
    ExecuterCommande(
        [this] {
            TConditionsRecherche conditions;
            // The code and name are searched in the supplier table F, the postal code and town in
            // the address table A, under the aliases of the template.
            conditions.Contient(QStringLiteral("F.FOU_CODE"), QStringLiteral("CODE"), EdRechClient->text(), true);
            conditions.Contient(QStringLiteral("F.FOU_RAISOC"), QStringLiteral("RAISOC"), EdRechRaisoc->text());
            conditions.Contient(QStringLiteral("A.FOU_CP"), QStringLiteral("CP"), EdRechCP->text());
            conditions.Contient(QStringLiteral("A.FOU_VILLE"), QStringLiteral("VILLE"), EdRechVille->text());
            conditions.Preparer(*QrSelect, ModeleSelect);
            QrSelect->Open();
            QrSelect->First();
        },
        *QrSelect);
    // Done after the request, since the new rows and the return to the first one change which
    // moves are possible.
    Navigation->MajNavigation();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

bool SelectFournisseur(QString& Code, QString& Nom)
{
    // The window is owned here and outlives exec, because the chosen row is read from its query
    // afterwards.
    const auto fiche = std::make_unique<TFrmAideFournisseur>();
    // An empty list chooses nobody: an empty code would be taken for a supplier.
    if (fiche->exec() != QDialog::Accepted || fiche->QrSelect->IsEmpty())
        return false;
    Code = fiche->QrSelect->FieldByName(QStringLiteral("FOU_CODE")).AsString();
    Nom = fiche->QrSelect->FieldByName(QStringLiteral("FOU_RAISOC")).AsString();
    return true;
}
