#include "FAideClientCommun.h"

#include "DataSetModel.h"
#include "MBaseFactDevComplement.h"
#include "Query.h"
#include "UClassesComplement.h"
#include "UComponents.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The search fields take at most this many characters.
constexpr int LongueurRecherche = 7;
constexpr int PaquetLignes = 100;
// What the name column gains while the side menu is closed, at 96 dots per inch.
constexpr int GainMenuFerme = 140;

QLineEdit* ChampRecherche(QWidget* Parent, const char* Nom, const char* Bulle)
{
    auto* champ = new QLineEdit(Parent);
    champ->setObjectName(QLatin1String(Nom));
    champ->setMaxLength(LongueurRecherche);
    champ->setToolTip(QString::fromUtf8(Bulle));
    return champ;
}

// The grid's rows in the colour the dialog gives each, read on the row painted without moving the
// list's cursor.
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
        QVariant couleur;
        dataSet_.WithRecord(index.row(), [&] { couleur = couleur_(); });
        return couleur;
    }

private:
    TDataSet& dataSet_;
    const std::function<QVariant()>& couleur_;
};

} // namespace

TFrmAideClientCommun::TFrmAideClientCommun(const QString& Base, const std::vector<TColonne>& Colonnes, QWidget* parent)
    : TFrmSelection_Aide(parent)
    , base_(Base)
    , modele_(new TModeleAideClient(*QrSelect, CouleurLigne, this))
{
    setWindowTitle(QStringLiteral("Sélection client"));
    lblTitle->setText(QStringLiteral("Sélection client"));
    setAttribute(Qt::WA_DeleteOnClose);
    UInitFDQuery(*QrSelect, Complement::MdBaseFactDev->VaDovuzADO);
    // The grid reads the rows it shows, a packet at a time, rather than the whole list at each key.
    QrSelect->PacketRecords = PaquetLignes;

    EdRechCode = ChampRecherche(Contenu, "EdRechCode", "Saisir le code client ou une partie de celui-ci");
    EdRechRaisoc = ChampRecherche(Contenu, "EdRechRaisoc", "Saisir la raison sociale du client ou une partie de celle-ci");
    EdRechCP = ChampRecherche(Contenu, "EdRechCP", "Saisir le code postal ou une partie de celui-ci");
    EdRechVille = ChampRecherche(Contenu, "EdRechVille", "Saisir la commune ou une partie de celle-ci");

    QStringList titres;
    for (const TColonne& c : Colonnes) {
        champs_ << QString::fromLatin1(c.Champ);
        titres << QString::fromUtf8(c.Titre);
    }
    for (const TColonne& c : Colonnes)
        largeurs_.push_back(int(c.Largeur * RatioLEcran));
    LierSelection(champs_, titres, modele_);
    DbgListe->verticalHeader()->hide();
    DbgListe->horizontalHeader()->setSectionsClickable(true);
    connect(DbgListe->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmAideClientCommun::trier);

    // Each field over its column: the grid has no row titles and its frame is one pixel wide.
    Recherche = new QHBoxLayout;
    Recherche->setSpacing(0);
    Recherche->addSpacing(DbgListe->frameWidth());
    QLineEdit* const champs[] = {EdRechCode, EdRechRaisoc, EdRechCP, EdRechVille};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* champ = champs[i];
        champ->setFixedWidth(largeurs_[size_t(i)]);
        Recherche->addWidget(champ);
        connect(champ, &QLineEdit::textChanged, this, &TFrmAideClientCommun::Rechercher);
    }
    Recherche->addStretch();
    Disposition->insertLayout(0, Recherche);
    resize(int(990 * RatioLEcran), int(560 * RatioHEcran));
}

void TFrmAideClientCommun::Rechercher()
{
    const TFiltreClients filtre{EdRechCode->text(), EdRechRaisoc->text(), EdRechCP->text(), EdRechVille->text(), Inscription(), tri_, descendant_};
    OuvrirListeClients(*QrSelect, base_, filtre);
    // The grid's columns come with the query's fields, each reopening resets their widths.
    for (size_t i = 0; i < largeurs_.size(); ++i)
        DbgListe->setColumnWidth(int(i), largeur(int(i)));
    if (modele_->rowCount() > 0)
        DbgListe->setCurrentIndex(modele_->index(0, 0));
}

void TFrmAideClientCommun::accept()
{
    CliCode = QrSelect->FieldByName(QStringLiteral("CLI_CODE")).AsString();
    CliRaisoc = QrSelect->FieldByName(QStringLiteral("CLI_RAISOC")).AsString();
    TFrmSelection_Aide::accept();
}

void TFrmAideClientCommun::showEvent(QShowEvent* event)
{
    TFrmSelection_Aide::showEvent(event);
    Rechercher();
    EdRechCode->setFocus();
}

int TFrmAideClientCommun::largeur(int Colonne) const
{
    return largeurs_[size_t(Colonne)] + (Colonne == 1 && menuFerme_ ? int(GainMenuFerme * RatioLEcran) : 0);
}

void TFrmAideClientCommun::MenuBascule(bool Ouvert)
{
    menuFerme_ = !Ouvert;
    DbgListe->setColumnWidth(1, largeur(1));
    EdRechRaisoc->setFixedWidth(largeur(1));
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
