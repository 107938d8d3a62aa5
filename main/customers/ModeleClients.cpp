/*
 * Colours each row by its OK or KO status and shows that status as two check boxes in adjacent
 * columns. A negative column number turns both off.
 */
#include "ModeleClients.h"

#include <QColor>

TModeleClients::TModeleClients(int ColonneOK, QObject* parent)
    : QIdentityProxyModel(parent)
    , colonneOK_(ColonneOK)
{
}

QVariant TModeleClients::data(const QModelIndex& index, int role) const
{
    // Reads through the base class, since this class's own data() blanks the status text.
    const auto texte = [&](int colonne) { return QIdentityProxyModel::data(this->index(index.row(), colonne), Qt::DisplayRole).toString(); };
    const QString inscrit = colonneOK_ >= 0 ? texte(colonneOK_) : QString();
    if (role == Qt::ForegroundRole) {
        if (inscrit == QStringLiteral("OK"))
            return QColor(Qt::darkGreen);
        if (inscrit == QStringLiteral("KO"))
            return QColor(Qt::red);
    }
    // With colonneOK_ at 4, column 4 is ticked for "OK" and column 5 for "KO".
    if (colonneOK_ >= 0 && (index.column() == colonneOK_ || index.column() == colonneOK_ + 1)) {
        if (role == Qt::CheckStateRole)
            return int(inscrit == (index.column() == colonneOK_ ? QStringLiteral("OK") : QStringLiteral("KO")) ? Qt::Checked : Qt::Unchecked);
        if (role == Qt::DisplayRole)
            return {};
    }
    return QIdentityProxyModel::data(index, role);
}
