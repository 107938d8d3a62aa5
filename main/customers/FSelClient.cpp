/*
 * Shows a searchable customer list and returns the row chosen in it. Each change in a search box
 * or in the radio group calls FiltrerClients, which rebuilds the conditions from all the controls,
 * reopens QrSelect and refreshes the navigation buttons. The first selection is made when the
 * window is shown, not when it is built. SelectClient runs the dialog and reads the code and name
 * from the current row of QrSelect while the dialog still exists.
 */
#include "FSelClient.h"

#include "BoutonVerre.h"
#include "ConditionsRecherche.h"
#include "ControlesRecherche.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "ModeleClients.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

TFrmSelClient::TFrmSelClient(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelClient"));
    setWindowTitle(QStringLiteral("Sélection Client"));

    // The %1 stands before Order By to take the conditions of each search. The plain joins drop a
    // customer without an address or a legal category row; the left join on CLI_SAP keeps one that
    // has no registration, with INSCRIT null.
    modele_ = QStringLiteral("Select C.CLI_CODE, C.CLI_RAISOC, A.CLI_CP, A.CLI_VILLE, V.LIB_CIV, P.STATUT_DP As INSCRIT "
                             "From CLIENT C Join CLI_ADR A On A.CLI_CODE = C.CLI_CODE Join CIVILITES V On V.CODE_CIV = C.COD_CIV "
                             "Left Join CLI_SAP P On P.CLI_CODE = C.CLI_CODE%1 Order By C.CLI_CODE");
    QrSelect = new TSQuery(this);
    QrSelect->setObjectName(QStringLiteral("QrSelect"));
    // Years of customers: the grid reads the rows it shows.
    QrSelect->PacketRecords = 100;
    const std::pair<const char*, const char*> colonnes[] = {{"CLI_CODE", "Client"}, {"CLI_RAISOC", "Raison Sociale"},
        {"LIB_CIV", "Catégorie juridique"}, {"CLI_CP", "Code Postal"}, {"CLI_VILLE", "Ville"}};
    QStringList noms;
    QStringList titres;
    // The fields of the query, the column names and the titles are filled in one pass, so they
    // keep the same order.
    for (const auto& [nom, titre] : colonnes) {
        QrSelect->AddField(QString::fromLatin1(nom), ftString, 60).SetDisplayLabel(QString::fromUtf8(titre));
        noms << QString::fromLatin1(nom);
        titres << QString::fromUtf8(titre);
    }
    // One field feeds two grid columns, hence the name given twice below. With the five above this
    // makes seven names, matched by seven titles once the two empty ones are added.
    QrSelect->AddField(QStringLiteral("INSCRIT"), ftString, 2);
    noms << QStringLiteral("INSCRIT") << QStringLiteral("INSCRIT");

    auto* source = new DataSetModel(QrSelect, this);
    // The two registration boxes have no title.
    source->SetColumns(noms, titres << QString() << QString());
    auto* modele = new TModeleClients(5, this);
    modele->setSourceModel(source);
    DbgListe = new TGrille(QStringLiteral("DbgListe"), QrSelect, modele, this);
    DbgListe->DimensionnerColonnes();
    DbgListe->installEventFilter(this);
    Navigation = new TNavigation(QrSelect, this);
    // Set after Navigation is created, because the handler uses it at each move in the query.
    QrSelect->AfterScroll = [this](TDataSet&) { Navigation->MajNavigation(); };

    EdRechClient = BoiteRecherche(this, QStringLiteral("EdRechClient"), 0);
    EdRechRaisoc = BoiteRecherche(this, QStringLiteral("EdRechRaisoc"), 60);
    EdRechCatJur = BoiteRecherche(this, QStringLiteral("EdRechCatJur"), 60);
    EdRechCP = BoiteRecherche(this, QStringLiteral("EdRechCP"), 10);
    EdRechVille = BoiteRecherche(this, QStringLiteral("EdRechVille"), 54);

    // EtatClients takes this pointer and gives the radio box through it, which the page layout
    // then places; the buttons themselves are reached through RgClient.
    QGroupBox* groupe = nullptr;
    RgClient = EtatClients(this, groupe);

    BtnValider = BoutonVerre(
        this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider la sélection du client"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler la sélection"));

    auto* recherche = new QGridLayout;
    const std::pair<const char*, QLineEdit*> boites[] = {{"Client", EdRechClient}, {"Raison sociale", EdRechRaisoc},
        {"Catégorie juridique", EdRechCatJur}, {"Code postal", EdRechCP}, {"Ville", EdRechVille}};
    int colonne = 0;
    for (const auto& [libelle, edit] : boites) {
        recherche->addWidget(new QLabel(QString::fromUtf8(libelle), this), 0, colonne);
        recherche->addWidget(edit, 1, colonne++);
        // The list is selected again at each character typed, with no search button.
        connect(edit, &QLineEdit::textChanged, this, &TFrmSelClient::FiltrerClients);
        // The filter is what makes Enter move on from a search box instead of closing the window.
        edit->installEventFilter(this);
    }
    connect(RgClient, &QButtonGroup::idClicked, this, &TFrmSelClient::FiltrerClients);

    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnValider);
    bas->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addLayout(recherche);
    page->addWidget(groupe);
    page->addWidget(DbgListe);
    page->addLayout(bas);
    TaillerFenetre(*this, {860, 520});

    connect(DbgListe, &QTableView::clicked, this, [this] { Navigation->MajNavigation(); });
    connect(DbgListe, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSelClient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Selecting here gives a fresh list at each opening, and the grid then takes the focus so that
    // the arrows and Enter work at once.
    FiltrerClients();
    DbgListe->setFocus(Qt::OtherFocusReason);
}

void TFrmSelClient::FiltrerClients()
{
    ExecuterCommande(
        [this] {
            // Built anew at each call, so a box that has been emptied leaves no condition behind
            // from the search before.
            TConditionsRecherche recherche;
            recherche.Etat(RgClient->checkedId(), QStringLiteral("C.ACTIF"));
            recherche.Contient(QStringLiteral("C.CLI_CODE"), QStringLiteral("CODE"), EdRechClient->text(), true);
            recherche.Contient(QStringLiteral("C.CLI_RAISOC"), QStringLiteral("RAISOC"), EdRechRaisoc->text());
            recherche.Contient(QStringLiteral("A.CLI_CP"), QStringLiteral("CP"), EdRechCP->text());
            recherche.Contient(QStringLiteral("V.LIB_CIV"), QStringLiteral("CATJUR"), EdRechCatJur->text());
            recherche.Contient(QStringLiteral("A.CLI_VILLE"), QStringLiteral("VILLE"), EdRechVille->text());
            recherche.Preparer(*QrSelect, modele_);
            QrSelect->Open();
            QrSelect->First();
        },
        *QrSelect);
    // Done after the reopening, since the row the buttons depend on may have changed or
    // disappeared.
    Navigation->MajNavigation();
    if (ParamGeneraux) {
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
        // The code box is limited to the length set in the parameters: a setting of 5 allows 5
        // characters, while 0 or less falls back on 7.
        EdRechClient->setMaxLength(ParamGeneraux->WPrefCLINb() > 0 ? ParamGeneraux->WPrefCLINb() : 7);
    }
}

bool TFrmSelClient::eventFilter(QObject* objet, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(event)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            // Enter in the grid chooses the current row as "Valider" does; in a search box it goes
            // to the next control. Returning true keeps the key from QDialog, whose default button
            // could otherwise close the window.
            if (objet == DbgListe)
                accept();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objet, event);
}

bool SelectClient(QString& Code, QString& Name)
{
    const auto fiche = std::make_unique<TFrmSelClient>();
    // An empty list chooses nobody: an empty code would be taken for a customer.
    if (fiche->exec() != QDialog::Accepted || fiche->QrSelect->IsEmpty())
        return false;
    // Both values come from the query and not from the grid selection, so they belong to the row
    // on which QrSelect stands when the dialog closes.
    Code = fiche->QrSelect->FieldByName(QStringLiteral("CLI_CODE")).AsString();
    Name = fiche->QrSelect->FieldByName(QStringLiteral("CLI_RAISOC")).AsString();
    return true;
}
