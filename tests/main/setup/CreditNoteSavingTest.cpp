// A credit note on a deposit is written at each post: when the database refuses it, the post fails,
// nothing is stored and the change waits in the cache for another try.
#include "AutrePoste.h"
#include "BaseSetup.h"
#include "FbClient.h"
#include "MParamComp.h"
#include "UStdCom1.h"

namespace {

using Kind = ScriptedMessages::Kind;

struct Refusal {
    const char* name;
    bool moduleHandler; // the update-error handler the data modules give their queries
    const char* ending;
    QStringList errors;
};

void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.name;
}

const Refusal refusals[] = {
    {"EngineErrorReachesTheCallerWithoutAHandler", false, "locked", {}},
    {"HandlerReportsAndThePostEndsSilently", true, "silent abort", {QStringLiteral("Enregistrement verrouillé par un autre poste")}},
};

class CreditNoteSaving : public BaseSetup, public ::testing::WithParamInterface<Refusal> {
protected:
    void SetUp() override
    {
        // The post on the row held elsewhere is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        BaseSetup::SetUp();
        md = std::make_unique<TMdParamComp>();
        sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_MONTANT_TTC) VALUES ('AA-1', 'AA', 100)"));
        md->QrFactureAA.Open();
    }
    void TearDown() override
    {
        md.reset();
        BaseSetup::TearDown();
    }

    // How the post of a new amount ended: "written", "silent abort" or "locked" (the engine's lock
    // error passed on).
    QString PostAmount(double amount)
    {
        TSQuery& aa = md->QrFactureAA;
        aa.Edit();
        aa.FieldByName(QStringLiteral("DF_MONTANT_TTC")).SetAsFloat(amount);
        try {
            aa.Post();
        } catch (const EAbort&) {
            return QStringLiteral("silent abort");
        } catch (const fb::Error& e) {
            return e.isLockConflict() ? QStringLiteral("locked") : e.message();
        }
        return QStringLiteral("written");
    }
    double StoredAmount() { return valeur(QStringLiteral("SELECT DF_MONTANT_TTC FROM FACTDEV WHERE DF_NUM = 'AA-1'")).toDouble(); }

    std::unique_ptr<TMdParamComp> md;
};

} // namespace

TEST_P(CreditNoteSaving, ARowLockedElsewhereFailsThePostAndKeepsTheChangeForAnotherTry)
{
    const Refusal& c = GetParam();
    if (c.moduleHandler)
        md->QrFactureAA.OnUpdateError = [](TDataSet& ds, const std::exception& e, TUpdateKind, TUpdateAction& action) {
            ErreurMiseAJour = GestionErreurMiseAJour(e, action, ds, {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
        };
    // Another workstation holds the row.
    TDatabase other;
    VerrouillerAutrePoste(other, base().Location, QStringLiteral("UPDATE FACTDEV SET DF_MONTANT_TTC = 90 WHERE DF_NUM = 'AA-1'"));

    EXPECT_EQ(PostAmount(80), QLatin1String(c.ending));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), c.errors);
    EXPECT_FALSE(base().InTransaction());
    EXPECT_TRUE(md->QrFactureAA.UpdatesPending());

    // Released, the row takes the change at the next post, and only then.
    other.Rollback();
    EXPECT_EQ(StoredAmount(), 100);
    EXPECT_EQ(PostAmount(80), QStringLiteral("written"));
    EXPECT_EQ(StoredAmount(), 80);
    EXPECT_FALSE(md->QrFactureAA.UpdatesPending());
}

INSTANTIATE_TEST_SUITE_P(Refusals, CreditNoteSaving, ::testing::ValuesIn(refusals), [](const auto& info) { return std::string(info.param.name); });
