/*
 * Builds a map of read-only queries, one for each pair of filter and slice, and hands them out by
 * name. The second constructor goes through the first, one slice at a time.
 */
#include "RequetesCases.h"

#include "DeclarationModule.h"

#include <stdexcept>

TRequetesCases::TRequetesCases(QObject* Module, const std::vector<TFiltreCase>& Filtres, std::initializer_list<TTranche> Tranches,
    const TFamilleFiltres& Famille, const QString& Colonnes)
{
    for (const TFiltreCase& filtre : Filtres)
        for (const TTranche tranche : Tranches) {
            const QString nom = QStringLiteral("QrCase") + filtre.Requete + SuffixeTranche(tranche);
            auto requete = std::make_unique<TSQuery>(Module);
            DeclarerLecture(*requete, nom, SqlCase(filtre, tranche, Famille, Colonnes));
            // emplace keeps the first query of a name, so a filter listed twice adds nothing the
            // second time.
            requetes_.emplace(nom, std::move(requete));
        }
}

TRequetesCases::TRequetesCases(
    QObject* Module, const std::vector<TFiltreCase>& Filtres, std::initializer_list<TTranche> Tranches, TFamilleFiltres (*Famille)(TTranche))
{
    // The loop's reference to requetes_ keeps the temporary alive, so its queries can be moved
    // out.
    for (const TTranche tranche : Tranches)
        for (auto& [nom, requete] : TRequetesCases(Module, Filtres, {tranche}, Famille(tranche)).requetes_)
            requetes_.emplace(nom, std::move(requete));
}

TSQuery& TRequetesCases::operator()(const QString& Nom) const
{
    const auto trouvee = requetes_.find(Nom);
    if (trouvee == requetes_.end())
        throw std::invalid_argument("unknown box query " + Nom.toStdString());
    return *trouvee->second;
}
