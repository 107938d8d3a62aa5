#pragma once
// The .csv of a FEC (or another ";" file) as the window's grid shows it, its header line as the
// first row: the lines are read from the file as the grid scrolls to them, never the whole of a
// large file at once.

#include <QAbstractTableModel>
#include <QFile>
#include <QStringList>

#include <functional>
#include <vector>

class TModeleFichierFEC : public QAbstractTableModel {
    Q_OBJECT
public:
    using TDecodage = std::function<QString(const QByteArray& Octets)>;

    // The FEC's: its columns, in ISO 8859-15.
    explicit TModeleFichierFEC(QObject* parent = nullptr);
    // A file of that many columns in that code page.
    TModeleFichierFEC(QObject* parent, int Colonnes, TDecodage Decodage);

    // Shows the file from its first line; empty when it cannot be read.
    void Ouvrir(const QString& Chemin);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Lines read at a time.
    static constexpr int Paquet = 500;

private:
    int colonnes_;
    TDecodage decodage_;
    QFile fichier_;
    std::vector<QStringList> lignes_;
};
