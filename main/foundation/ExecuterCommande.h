#pragma once
// The one way a screen runs a command, so that no failure reaches Qt's event loop: a refused check
// has shown its message already and ends quietly (the silent abort); any other failure shows the
// French text of its database code, the key fields named from the dataset given.

#include <QStringList>

#include <functional>

class TDataSet;

// True when the command ran to its end.
bool ExecuterCommande(const std::function<void()>& Commande, TDataSet& DataSet, const QStringList& Cles = {});
