#include "FSelClient.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

constexpr int ColonneOK = 5;
constexpr int ColonneKO = 6;

// Two narrow boxes on the registration state, ticked for "OK" and "KO", and rows coloured by it.
class ModeleClients : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const QString inscrit = QIdentityProxyModel::data(this->index(index.row(), ColonneOK), Qt::DisplayRole).toString();
        if (role == Qt::ForegroundRole) {
            if (inscrit == QStringLiteral("OK"))
                return QColor(Qt::darkGreen);
            if (inscrit == QStringLiteral("KO"))
                return QColor(Qt::red);
        }
        if (index.column() >= ColonneOK) {
            if (role == Qt::CheckStateRole)
                return int(inscrit == (index.column() == ColonneOK ? QStringLiteral("OK") : QStringLiteral("KO")) ? Qt::Checked : Qt::Unchecked);
            if (role == Qt::DisplayRole)
                return {};
        }
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && section >= ColonneOK && role == Qt::DisplayRole)
            return QString();
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

QLineEdit* Recherche(QWidget* parent, const QString& nom, int longueur)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(nom);
    if (longueur > 0)
        edit->setMaxLength(longueur);
    return edit;
}

} // namespace

TFrmSelClient::TFrmSelClient(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelClient"));
    setWindowTitle(QStringLiteral("Sélection Client"));

    modele_ = QStringLiteral(
        "Select C.CLI_CODE, C.CLI_RAISOC, A.CLI_CP, A.CLI_VILLE, V.LIB_CIV, P.STATUT_DP As INSCRIT "
        "From CLIENT C Join CLI_ADR A On A.CLI_CODE = C.CLI_CODE Join CIVILITES V On V.CODE_CIV = C.COD_CIV "
        "Left Join CLI_SAP P On P.CLI_CODE = C.CLI_CODE%1 Order By C.CLI_CODE");
    QrSelect = new TSQuery(this);
    QrSelect->setObjectName(QStringLiteral("QrSelect"));
    const std::pair<const char*, const char*> colonnes[] = {
        {"CLI_CODE", "Client"}, {"CLI_RAISOC", "Raison Sociale"}, {"LIB_CIV", "Catégorie juridique"}, {"CLI_CP", "Code Postal"}, {"CLI_VILLE", "Ville"}};
    QStringList noms;
    for (const auto& [nom, titre] : colonnes) {
        QrSelect->AddField(QString::fromLatin1(nom), ftString, 60).SetDisplayLabel(QString::fromUtf8(titre));
        noms << QString::fromLatin1(nom);
    }
    QrSelect->AddField(QStringLiteral("INSCRIT"), ftString, 2);
    noms << QStringLiteral("INSCRIT") << QStringLiteral("INSCRIT");

    auto* source = new DataSetModel(QrSelect, this);
    source->SetColumns(noms);
    auto* modele = new ModeleClients(this);
    modele->setSourceModel(source);
    DbgListe = new TGrille(QStringLiteral("DbgListe"), QrSelect, modele, this);
    DbgListe->installEventFilter(this);
    Navigation = new TNavigation(QrSelect, this);
    QrSelect->AfterScroll = [this](TDataSet&) { Navigation->MajNavigation(); };

    EdRechClient = Recherche(this, QStringLiteral("EdRechClient"), 0);
    EdRechRaisoc = Recherche(this, QStringLiteral("EdRechRaisoc"), 60);
    EdRechCatJur = Recherche(this, QStringLiteral("EdRechCatJur"), 60);
    EdRechCP = Recherche(this, QStringLiteral("EdRechCP"), 10);
    EdRechVille = Recherche(this, QStringLiteral("EdRechVille"), 54);

    auto* groupe = new QGroupBox(this);
    groupe->setObjectName(QStringLiteral("RgClient"));
    auto* radios = new QHBoxLayout(groupe);
    RgClient = new QButtonGroup(this);
    int numero = 0;
    for (const char* libelle : {"Tous les clients", "Clients actifs", "Clients inactifs"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(libelle), groupe);
        radio->setObjectName(QStringLiteral("RgClient%1").arg(numero));
        RgClient->addButton(radio, numero++);
        radios->addWidget(radio);
    }
    RgClient->button(1)->setChecked(true);

    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol,
                             QStringLiteral("Valider la sélection du client"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler la sélection"));

    auto* recherche = new QGridLayout;
    const std::pair<const char*, QLineEdit*> boites[] = {{"Client", EdRechClient}, {"Raison sociale", EdRechRaisoc}, {"Catégorie juridique", EdRechCatJur},
                                                         {"Code postal", EdRechCP}, {"Ville", EdRechVille}};
    int colonne = 0;
    for (const auto& [libelle, edit] : boites) {
        recherche->addWidget(new QLabel(QString::fromUtf8(libelle), this), 0, colonne);
        recherche->addWidget(edit, 1, colonne++);
        connect(edit, &QLineEdit::textChanged, this, &TFrmSelClient::FiltrerClients);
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
    resize(860, 520);

    connect(DbgListe, &QTableView::clicked, this, [this] { Navigation->MajNavigation(); });
    connect(DbgListe, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSelClient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FiltrerClients();
    DbgListe->setFocus(Qt::OtherFocusReason);
}

void TFrmSelClient::FiltrerClients()
{
    // Every typed text travels as a parameter, so an apostrophe is just a character.
    QStringList conditions;
    std::vector<std::pair<QString, QString>> valeurs;
    if (RgClient->checkedId() == 1)
        conditions << QStringLiteral("C.ACTIF = 'T'");
    else if (RgClient->checkedId() == 2)
        conditions << QStringLiteral("C.ACTIF = 'F'");
    if (!EdRechClient->text().trimmed().isEmpty()) {
        conditions << QStringLiteral("Position(Cast(:CODE As VarChar(100)) In upper(C.CLI_CODE)) > 0");
        valeurs.emplace_back(QStringLiteral("CODE"), EdRechClient->text().toUpper());
    }
    const std::tuple<QLineEdit*, const char*, const char*> boites[] = {{EdRechRaisoc, "lower(C.CLI_RAISOC)", "RAISOC"},
                                                                       {EdRechCP, "lower(A.CLI_CP)", "CP"},
                                                                       {EdRechCatJur, "lower(V.LIB_CIV)", "CATJUR"},
                                                                       {EdRechVille, "lower(A.CLI_VILLE)", "VILLE"}};
    // "Any part of" as a position rather than LIKE: a typed "%" or "_" is a character like the others.
    for (const auto& [edit, colonne, parametre] : boites) {
        if (edit->text().trimmed().isEmpty())
            continue;
        conditions << QStringLiteral("Position(Cast(:%2 As VarChar(100)) In %1) > 0").arg(QString::fromLatin1(colonne), QString::fromLatin1(parametre));
        valeurs.emplace_back(QString::fromLatin1(parametre), edit->text().toLower());
    }
    QrSelect->Close();
    QrSelect->SetSQL(modele_.arg(conditions.isEmpty() ? QString() : QStringLiteral(" Where ") + conditions.join(QStringLiteral(" And "))));
    for (const auto& [nom, valeur] : valeurs)
        QrSelect->ParamByName(nom).SetAsString(valeur);
    QrSelect->Open();
    QrSelect->First();
    Navigation->MajNavigation();
    if (ParamGeneraux) {
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
        EdRechClient->setMaxLength(ParamGeneraux->WPrefCLINb() > 0 ? ParamGeneraux->WPrefCLINb() : 7);
    }
}

bool TFrmSelClient::eventFilter(QObject* objet, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(event)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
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
    Code = fiche->QrSelect->FieldByName(QStringLiteral("CLI_CODE")).AsString();
    Name = fiche->QrSelect->FieldByName(QStringLiteral("CLI_RAISOC")).AsString();
    return true;
}
