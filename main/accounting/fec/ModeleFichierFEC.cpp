/*
 * Loads a semicolon-separated file into rows, in batches of Paquet lines, on the view's demand.
 * Ouvrir reads the first batch itself, then the view calls canFetchMore and fetchMore as it
 * scrolls, and fichier_ stays open between calls to keep the reading position.
 */
#include "ModeleFichierFEC.h"

#include "EcritureFEC.h"
#include "Iso885915.h"

TModeleFichierFEC::TModeleFichierFEC(QObject* parent)
    : TModeleFichierFEC(parent, int(ColonnesFEC.size()), DepuisIso885915)
{
}

TModeleFichierFEC::TModeleFichierFEC(QObject* parent, int Colonnes, TDecodage Decodage)
    : QAbstractTableModel(parent)
    , colonnes_(Colonnes)
    , decodage_(std::move(Decodage))
{
}

void TModeleFichierFEC::Ouvrir(const QString& Chemin)
{
    beginResetModel();
    fichier_.close();
    lignes_.clear();
    fichier_.setFileName(Chemin);
    if (fichier_.open(QIODevice::ReadOnly))
        fetchMore({});
    endResetModel();
}

int TModeleFichierFEC::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lignes_.size());
}

int TModeleFichierFEC::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : colonnes_;
}

QVariant TModeleFichierFEC::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(lignes_.size()))
        return {};
    const QStringList& cellules = lignes_[index.row()];
    // A line with fewer fields than columns shows empty cells at its end.
    return index.column() < cellules.size() ? cellules[index.column()] : QString();
}

bool TModeleFichierFEC::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && fichier_.isOpen() && !fichier_.atEnd();
}

void TModeleFichierFEC::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<QStringList> paquet;
    while (int(paquet.size()) < Paquet && !fichier_.atEnd()) {
        QByteArray ligne = fichier_.readLine();
        if (ligne.endsWith('\n'))
            ligne.chop(1);
        // Looked for after the LF is gone: until then the CR of a CR LF end is not the last byte.
        if (ligne.endsWith('\r'))
            ligne.chop(1);
        paquet.push_back(decodage_(ligne).split(QLatin1Char(';')));
    }
    if (paquet.empty())
        return;
    // Called from Ouvrir, inside its reset, the rows need no announcement of their own.
    const bool annoncer = !lignes_.empty();
    // The view must hear of the rows before they are added: with 500 held and 500 read, rows 500
    // to 999.
    if (annoncer)
        beginInsertRows({}, int(lignes_.size()), int(lignes_.size() + paquet.size()) - 1);
    for (QStringList& l : paquet)
        lignes_.push_back(std::move(l));
    if (annoncer)
        endInsertRows();
    // Closing at the end makes canFetchMore false and stops holding the file.
    if (fichier_.atEnd())
        fichier_.close();
}
