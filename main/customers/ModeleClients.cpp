#include "ModeleClients.h"

#include <QColor>

TModeleClients::TModeleClients(int ColonneOK, int ColonneActif, QObject* parent)
    : QIdentityProxyModel(parent)
    , colonneOK_(ColonneOK)
    , colonneActif_(ColonneActif)
{
}

QVariant TModeleClients::data(const QModelIndex& index, int role) const
{
    const auto texte = [&](int colonne) { return QIdentityProxyModel::data(this->index(index.row(), colonne), Qt::DisplayRole).toString(); };
    const QString inscrit = colonneOK_ >= 0 ? texte(colonneOK_) : QString();
    if (role == Qt::ForegroundRole) {
        if (inscrit == QStringLiteral("OK"))
            return QColor(Qt::darkGreen);
        if (inscrit == QStringLiteral("KO"))
            return QColor(Qt::red);
    }
    const auto boite = [&](bool coche) -> QVariant {
        if (role == Qt::CheckStateRole)
            return int(coche ? Qt::Checked : Qt::Unchecked);
        if (role == Qt::DisplayRole)
            return {};
        return QIdentityProxyModel::data(index, role);
    };
    if (colonneOK_ >= 0 && (index.column() == colonneOK_ || index.column() == colonneOK_ + 1))
        return boite(inscrit == (index.column() == colonneOK_ ? QStringLiteral("OK") : QStringLiteral("KO")));
    if (index.column() == colonneActif_)
        return boite(texte(colonneActif_) == QStringLiteral("T"));
    return QIdentityProxyModel::data(index, role);
}
