#pragma once
// The box queries of a module: one read-only query per filter of a list and per slice, named
// QrCase, the filter's name and the slice's suffix ("QrCase08bE"), in a family of filters.

#include "FiltresCases.h"
#include "QrSigma.h"

#include <QObject>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class TRequetesCases {
public:
    // The queries owned by Module; the same family for every slice, reading the columns SqlCase
    // reads or those Colonnes names.
    TRequetesCases(QObject* Module, const std::vector<TFiltreCase>& Filtres, std::initializer_list<TTranche> Tranches,
        const TFamilleFiltres& Famille = {}, const QString& Colonnes = {});
    // The family of each slice.
    TRequetesCases(
        QObject* Module, const std::vector<TFiltreCase>& Filtres, std::initializer_list<TTranche> Tranches, TFamilleFiltres (*Famille)(TTranche));

    // A query by its name; throws for one the module has not.
    TSQuery& operator()(const QString& Nom) const;

private:
    std::map<QString, std::unique_ptr<TSQuery>> requetes_;
};
