#pragma once
// A grid column of "T" or "F" shown as a tick box, ticked for "T", without its text.

#include <QIdentityProxyModel>
#include <QString>

class TColonneCochee : public QIdentityProxyModel {
public:
    explicit TColonneCochee(int Colonne, QObject* parent = nullptr)
        : QIdentityProxyModel(parent)
        , colonne_(Colonne)
    {
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == colonne_) {
            if (role == Qt::CheckStateRole)
                return int(QIdentityProxyModel::data(index, Qt::DisplayRole).toString() == QLatin1String("T") ? Qt::Checked : Qt::Unchecked);
            if (role == Qt::DisplayRole)
                return {};
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    int colonne_;
};
