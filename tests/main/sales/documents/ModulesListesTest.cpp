// The data modules of the lists of sales documents: while a list is open, the globals the rest of
// the program reaches them by point at its own; once it is closed, they point again at what they
// pointed at before, the modules of the list it was opened over.
#include "FacturesFixture.h"

#include "FFactures.h"
#include "FFactures_AA.h"
#include "FFactures_AC.h"
#include "FListeAttVal.h"
#include "Globales.h"

#include <memory>
#include <tuple>

namespace {

struct ModulesListes : Factures {
    // What the globals point at, in this order: MdFactures, MdFactures_AC, MdFactures_AA,
    // MdListeAttVal.
    using TGlobales = std::tuple<TMdFactures*, TMdFactures_AC*, TMdFactures_AA*, TMdListeAttVal*>;
    static TGlobales globales() { return {MdFactures, MdFactures_AC, MdFactures_AA, MdListeAttVal}; }
};

TEST_F(ModulesListes, EachListHoldsTheGlobalsOfItsModulesWhileOpenAndGivesBackThoseItFound)
{
    const TGlobales avant = globales();
    const auto [ventes, acomptesAvant, avoirsAvant, attenteAvant] = avant;
    ASSERT_NE(ventes, nullptr);

    TypeDFCourant = QStringLiteral("FA");
    auto documents = std::make_unique<TFrmFactures>();
    const TGlobales surDocuments = {&*documents->Module, acomptesAvant, avoirsAvant, attenteAvant};
    EXPECT_EQ(globales(), surDocuments);

    auto acomptes = std::make_unique<TFrmFactures_AC>();
    const TGlobales surAcomptes = {&*acomptes->Module, &*acomptes->ModuleAC, avoirsAvant, attenteAvant};
    EXPECT_EQ(globales(), surAcomptes);

    auto avoirs = std::make_unique<TFrmFactures_AA>();
    const TGlobales surAvoirs = {&*avoirs->ModuleFactures, &*acomptes->ModuleAC, &*avoirs->Module, attenteAvant};
    EXPECT_EQ(globales(), surAvoirs);

    auto attente = std::make_unique<TFrmListeAttVal>();
    EXPECT_EQ(globales(), TGlobales(&*avoirs->ModuleFactures, &*acomptes->ModuleAC, &*avoirs->Module, &*attente->Module));

    attente.reset();
    EXPECT_EQ(globales(), surAvoirs);
    avoirs.reset();
    EXPECT_EQ(globales(), surAcomptes);
    acomptes.reset();
    EXPECT_EQ(globales(), surDocuments);
    documents.reset();
    EXPECT_EQ(globales(), avant);
}

} // namespace
