/*
 * Lets the user pick one invoice in a modal dialog and hands its number, customer and amount back
 * to the caller. SelFactureBordereau runs a first search, shows the dialog and, once it is
 * accepted, reads the current row of QrFactures. Each change in a search box runs Rechercher,
 * which prepares the query again from Modele and reopens it. The grid, the navigation buttons and
 * the validation all work on that one dataset, so its current row is the selection.
 */
#include "FAideFactBordereau.h"

#include "BoutonVerre.h"
#include "ConditionsRecherche.h"
#include "DataSetModel.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The search's conditions go in "%1", on the columns of the offered invoices.
const QString Modele = QStringLiteral("SELECT * FROM (SELECT F.DF_NUM, F.CLI_RAISOC, F.DF_REF, F.DF_DATE, F.DF_MONTANT_TTC FROM FACTDEV F "
                                      "WHERE F.DF_TYPE = 'FA' AND F.DF_ANNULEE = 'F' AND F.DF_VALIDE = 'T' "
                                      "AND EXISTS (SELECT 1 FROM RECETTE R WHERE R.DF_NUM = F.DF_NUM)) T%1 ORDER BY T.DF_DATE DESC");

// The sizes by invoice number length: number, customer and object boxes (left, width; a left of
// -1 keeps the designed one), then the four columns.
struct TLargeurs {
    int Longueur;
    int NumGauche, NumLargeur, CliGauche, CliLargeur, ObjGauche, ObjLargeur;
    QList<int> Colonnes;
};
// Each box starts just after the one before it: for 13 characters the number box runs from 5 to
// 135, the customer box from 140 to 375 and the object box from 380 to 590. The widest set, for
// 15, ends at 605, within the strip's minimum width of 610. A change of one width must move the
// boxes to its right.
const TLargeurs Largeurs[] = {{8, 5, 90, 100, 255, 360, 230, {105, 255, 230, 91}}, {13, 5, 130, 140, 235, 380, 210, {145, 235, 210, 91}},
    {15, -1, 160, 175, 225, 405, 200, {175, 225, 200, 91}}};

QLineEdit* Recherche(QWidget* Parent, const char* Nom, const QString& Bulle)
{
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(QLatin1String(Nom));
    edit->setToolTip(Bulle);
    return edit;
}

} // namespace

TFrmAideFactBordereau::TFrmAideFactBordereau(QWidget* parent)
    : QDialog(parent)
    , QrFactures(new TSQuery(this))
{
    setObjectName(QStringLiteral("FrmAideFactBordereau"));
    setWindowTitle(QStringLiteral("Sélection de la facture"));
    DeclarerLecture(*QrFactures, QStringLiteral("QrFactures"), Modele.arg(QString()));
    QrFactures->AddField(QStringLiteral("DF_DATE"), ftDateTime);
    FormaterDate(QrFactures->FieldByName(QStringLiteral("DF_DATE")));

    EdNumero = Recherche(this, "EdNumero", QStringLiteral("Saisir le code ou une partie du code facture recherché"));
    EdNumero->setMaxLength(15);
    EdClient = Recherche(this, "EdClient", QStringLiteral("Saisir la raison sociale ou une partie de celle-ci du client recherché"));
    EdObjet = Recherche(this, "EdObjet", QStringLiteral("Saisir l'objet ou une partie de celui recherché"));
    // Placed by hand, as the sizes by number length say.
    auto* recherches = new QWidget(this);
    recherches->setMinimumHeight(26);
    recherches->setMinimumWidth(610);
    // The boxes were created on the dialog; moved into the strip, they take their positions from
    // it, and the page layout places the strip as one block.
    EdNumero->setParent(recherches);
    EdClient->setParent(recherches);
    EdObjet->setParent(recherches);
    EdNumero->setGeometry(5, 2, 160, 22);
    EdClient->setGeometry(175, 2, 225, 22);
    EdObjet->setGeometry(405, 2, 200, 22);
    for (QLineEdit* edit : {EdNumero, EdClient, EdObjet})
        connect(edit, &QLineEdit::textChanged, this, &TFrmAideFactBordereau::Rechercher);

    // DF_MONTANT_TTC is selected but not shown: it is there for SelFactureBordereau to return.
    auto* modele = new DataSetModel(QrFactures, this);
    modele->SetColumns({QStringLiteral("DF_NUM"), QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_REF"), QStringLiteral("DF_DATE")},
        {QStringLiteral("N° Facture"), QStringLiteral("Raison Sociale / Nom prénom"), QStringLiteral("Objet"), QStringLiteral("Date")});
    DbgFactures = new TGrille(QStringLiteral("DbgFactures"), QrFactures, modele, this);
    // The grid's key presses pass through eventFilter, where Enter validates the row.
    DbgFactures->installEventFilter(this);
    connect(DbgFactures, &QTableView::doubleClicked, this, &TFrmAideFactBordereau::Valider);
    connect(DbgFactures, &QTableView::clicked, this, &TFrmAideFactBordereau::MajBoutonsNavigation);
    Navigation = new TNavigation(QrFactures, this);

    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmAideFactBordereau::Valider);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
        connect(b, &QPushButton::clicked, this, &TFrmAideFactBordereau::MajBoutonsNavigation);

    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnValider);
    bas->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(recherches);
    page->addWidget(DbgFactures);
    page->addLayout(bas);
    // Without numbering prefixes the length is 0, which matches no entry of the table: the boxes
    // keep the geometry set above.
    AjusterLargeurs(Prefixe ? Prefixe->WLgNumFact() : 0);
    resize(720, 460);
}

TFrmAideFactBordereau::~TFrmAideFactBordereau() = default;

// A length other than 8, 13 or 15 changes nothing, and the number box then keeps its limit of 15
// characters. On a match the limit follows the length too: with 8, no more than 8 characters can
// be typed.
void TFrmAideFactBordereau::AjusterLargeurs(int Longueur)
{
    for (const TLargeurs& l : Largeurs) {
        if (l.Longueur != Longueur)
            continue;
        EdNumero->setMaxLength(Longueur);
        EdNumero->setGeometry(l.NumGauche < 0 ? EdNumero->x() : l.NumGauche, EdNumero->y(), l.NumLargeur, EdNumero->height());
        EdClient->setGeometry(l.CliGauche, EdClient->y(), l.CliLargeur, EdClient->height());
        EdObjet->setGeometry(l.ObjGauche, EdObjet->y(), l.ObjLargeur, EdObjet->height());
        DbgFactures->DimensionnerColonnes(l.Colonnes);
        return;
    }
}

// Runs at each keystroke in any of the three boxes, and once before the dialog is shown. The
// cursor goes back to the first row, so an earlier selection is not kept.
void TFrmAideFactBordereau::Rechercher()
{
    ExecuterCommande(
        [this] {
            // A number box holding only blanks adds no condition; otherwise its text is bound
            // untrimmed and looked for anywhere in DF_NUM, so "12" finds both "12000001" and
            // "20000012". The cast to 15 characters matches the longest text the box accepts.
            TConditionsRecherche conditions;
            // The number is matched as typed, case included.
            if (!EdNumero->text().trimmed().isEmpty())
                conditions.Ajouter(
                    QStringLiteral("Position(Cast(:NUMERO As VarChar(15)) In DF_NUM) > 0"), {{QStringLiteral("NUMERO"), EdNumero->text()}});
            conditions.Contient(QStringLiteral("CLI_RAISOC"), QStringLiteral("CLIENT"), EdClient->text());
            conditions.Contient(QStringLiteral("DF_REF"), QStringLiteral("OBJET"), EdObjet->text());
            conditions.Preparer(*QrFactures, Modele);
            QrFactures->Open();
            QrFactures->First();
        },
        *QrFactures);
    // The new result may be empty, in which case "Valider" has to be disabled.
    MajBoutonsNavigation();
}

void TFrmAideFactBordereau::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
    BtnValider->setEnabled(QrFactures->Active() && !QrFactures->IsEmpty());
}

// The row is tested again here because a double click and the Enter key arrive without going
// through the button, so its disabled state does not stop them.
void TFrmAideFactBordereau::Valider()
{
    if (QrFactures->Active() && !QrFactures->IsEmpty())
        accept();
}

void TFrmAideFactBordereau::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The help bubbles follow the general setting each time the dialog is shown; without loaded
    // parameters they are left as they are.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdNumero->setFocus(Qt::OtherFocusReason);
}

bool TFrmAideFactBordereau::eventFilter(QObject* Objet, QEvent* Evenement)
{
    if (Objet == DbgFactures && Evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(Evenement)->key();
        // Key_Return is the main key and Key_Enter the keypad's. Returning true ends the event
        // here, so neither the grid nor the dialog handles the same key again.
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            Valider();
            return true;
        }
    }
    return QDialog::eventFilter(Objet, Evenement);
}

bool SelFactureBordereau(QString& Numero, QString& Client, double& Montant)
{
    TFrmAideFactBordereau fenetre;
    // The constructor only declares the query: without this call the dialog would open on an empty
    // grid with nothing to choose.
    fenetre.Rechercher();
    if (fenetre.exec() != QDialog::Accepted)
        return false;
    // Valider accepts only with a row present, so the fields can be read here. They are copied out
    // before the return, which destroys the dialog and its query.
    Numero = fenetre.QrFactures->FieldByName(QStringLiteral("DF_NUM")).AsString();
    Client = fenetre.QrFactures->FieldByName(QStringLiteral("CLI_RAISOC")).AsString();
    Montant = fenetre.QrFactures->FieldByName(QStringLiteral("DF_MONTANT_TTC")).AsFloat();
    return true;
}
