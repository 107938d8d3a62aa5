#pragma once
// What the customer grids show over their dataset: the rows in green for a customer registered
// with the URSSAF service ("OK"), in red for a refused one ("KO"), and two boxes ticked for "OK"
// and for "KO".

#include <QIdentityProxyModel>

class TModeleClients : public QIdentityProxyModel {
public:
    // The two registration boxes are the columns ColonneOK and ColonneOK + 1, both on the field of
    // the registration state; -1 when the grid has none.
    TModeleClients(int ColonneOK, QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    int colonneOK_;
};
