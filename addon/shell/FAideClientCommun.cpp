#include "FAideClientCommun.h"

#include "DataSetModel.h"
#include "MBaseFactDevComplement.h"
#include "UClassesComplement.h"
#include "UComponents.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The search fields take at most this many characters.
constexpr int LongueurRecherche = 7;
constexpr int PaquetLignes = 100;

QLineEdit* ChampRecherche(QWidget* Parent, const char* Nom, const char* Bulle)
{
    auto* champ = new QLineEdit(Parent);
    champ->setObjectName(QLatin1String(Nom));
    champ->setMaxLength(LongueurRecherche);
    champ->setToolTip(QString::fromUtf8(Bulle));
    return champ;
}

// The grid's rows in the colour the dialog gives each.
class TModeleAideClient : public DataSetModel {
public:
    TModeleAideClient(TDataSet& DataSet, const std::function<QVariant()>& Couleur, QObject* parent)
        : DataSetModel(&DataSet, parent)
        , dataSet_(DataSet)
        , couleur_(Couleur)
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::ForegroundRole || !couleur_ || !index.isValid())
            return DataSetModel::data(index, role);
        dataSet_.SetRecNo(index.row() + 1);
        return couleur_();
    }

private:
    TDataSet& dataSet_;
    const std::function<QVariant()>& couleur_;
};

} // namespace

TFrmAideClientCommun::TFrmAideClientCommun(const QString& Base, const std::vector<TColonne>& Colonnes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , base_(Base)
    , modele_(new TModeleAideClient(QrSelect, CouleurLigne, this))
{
    setWindowTitle(QStringLiteral("Sélection client"));
    setAttribute(Qt::WA_DeleteOnClose);
    QrSelect.setParent(this);
    QrSelect.setObjectName(QStringLiteral("QrSelect"));
    UInitFDQuery(QrSelect, Complement::MdBaseFactDev->VaDovuzADO);
    // The grid reads the rows it shows, a packet at a time, rather than the whole list at each key.
    QrSelect.PacketRecords = PaquetLignes;

    lblTitle = new QLabel(QStringLiteral("Sélection client"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    EdRechCode = ChampRecherche(this, "EdRechCode", "Saisir le code client ou une partie de celui-ci");
    EdRechRaisoc = ChampRecherche(this, "EdRechRaisoc", "Saisir la raison sociale du client ou une partie de celle-ci");
    EdRechCP = ChampRecherche(this, "EdRechCP", "Saisir le code postal ou une partie de celui-ci");
    EdRechVille = ChampRecherche(this, "EdRechVille", "Saisir la commune ou une partie de celle-ci");
    for (QLineEdit* champ : {EdRechCode, EdRechRaisoc, EdRechCP, EdRechVille})
        connect(champ, &QLineEdit::textChanged, this, &TFrmAideClientCommun::Rechercher);

    QStringList titres;
    for (const TColonne& c : Colonnes) {
        champs_ << QString::fromLatin1(c.Champ);
        titres << QString::fromUtf8(c.Titre);
    }
    modele_->SetColumns(champs_, titres);
    DbgListe = new QTableView(this);
    DbgListe->setObjectName(QStringLiteral("DbgListe"));
    DbgListe->setModel(modele_);
    DbgListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgListe->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgListe->verticalHeader()->hide();
    DbgListe->horizontalHeader()->setSectionsClickable(true);
    for (size_t i = 0; i < Colonnes.size(); ++i)
        DbgListe->setColumnWidth(int(i), int(Colonnes[i].Largeur * RatioLEcran));
    DbgListe->installEventFilter(this);
    connect(DbgListe, &QTableView::doubleClicked, this, &TFrmAideClientCommun::Valider);
    connect(DbgListe->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmAideClientCommun::trier);

    BtnValider = new QPushButton(QStringLiteral("Valider"), this);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    BtnValider->setAutoDefault(false);
    BtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    BtnAnnuler->setAutoDefault(false);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmAideClientCommun::Valider);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* recherche = new QHBoxLayout;
    for (QLineEdit* champ : {EdRechCode, EdRechRaisoc, EdRechCP, EdRechVille})
        recherche->addWidget(champ);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->setObjectName(QStringLiteral("Page"));
    page->addWidget(lblTitle);
    page->addLayout(recherche);
    page->addWidget(DbgListe, 1);
    page->addLayout(boutons);
    resize(int(720 * RatioLEcran), int(480 * RatioHEcran));
}

void TFrmAideClientCommun::Rechercher()
{
    const TFiltreClients filtre{EdRechCode->text(), EdRechRaisoc->text(), EdRechCP->text(), EdRechVille->text(), Inscription(), tri_, descendant_};
    OuvrirListeClients(QrSelect, base_, filtre);
    if (modele_->rowCount() > 0)
        DbgListe->setCurrentIndex(modele_->index(0, 0));
}

void TFrmAideClientCommun::Valider()
{
    const QModelIndex courant = DbgListe->currentIndex();
    if (QrSelect.IsEmpty() || !courant.isValid()) {
        reject();
        return;
    }
    QrSelect.SetRecNo(courant.row() + 1);
    CliCode = QrSelect.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    CliRaisoc = QrSelect.FieldByName(QStringLiteral("CLI_RAISOC")).AsString();
    accept();
}

bool TFrmAideClientCommun::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DbgListe && event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(event)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            Valider();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmAideClientCommun::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Rechercher();
    EdRechCode->setFocus();
}

void TFrmAideClientCommun::trier(int Colonne)
{
    if (Colonne < 0 || Colonne >= champs_.size())
        return;
    // The first click after opening sorts descending.
    descendant_ = !descendant_;
    tri_ = champs_[Colonne];
    Rechercher();
    DbgListe->horizontalHeader()->setSortIndicatorShown(true);
    DbgListe->horizontalHeader()->setSortIndicator(Colonne, descendant_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}
