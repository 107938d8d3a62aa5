#pragma once
// What the customer grids show over their dataset: the rows in green for a customer registered
// with the URSSAF service ("OK"), in red for a refused one ("KO"), two boxes ticked for "OK" and
// for "KO", and an "Actif" box ticked for "T".

#include <QIdentityProxyModel>

class TModeleClients : public QIdentityProxyModel {
public:
    // The two registration boxes are the columns ColonneOK and ColonneOK + 1, both on the field of
    // the registration state; either column is -1 when the grid has none.
    TModeleClients(int ColonneOK, int ColonneActif, QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    int colonneOK_;
    int colonneActif_;
};
