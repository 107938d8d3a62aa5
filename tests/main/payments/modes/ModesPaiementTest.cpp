// The payment modes on a real database: their entry and its checks, the terms, the deletion of a
// used mode, the intervals of variable bank commission (overlap and gap checks), the commission
// screen, the quick addition from another screen, and the booking of a commission by the database.

#include "ParametersFixture.h"

#include "DeclarationModule.h"
#include "FAjoutModPai.h"
#include "FCommissionBQE.h"
#include "FModePaiement.h"
#include "MFournisseur.h"
#include "MTypeDepense.h"
#include "MModePaiement.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using Kind = ScriptedMessages::Kind;

namespace {

const QString Chevauchement = QStringLiteral("Le chevauchement est interdit, veuillez vérifier votre saisie.");

// Each check quotes the label of the field on screen, in bold, not its column. The texts are
// compared whole, so a changed label in the program must be changed in the test as well.
QString obligatoire(const QString& Libelle)
{
    return QStringLiteral("Le champ \"<B>%1</B>\" est obligatoire").arg(Libelle);
}

// Both bounds belong to the interval: 10-20 holds 10 and 20, and the next one can start at 20.01,
// one cent further.
struct Intervalle {
    double De;
    double A;
};

// The short helpers insert straight into the tables, past the checks of the module, to set up a
// starting state. What is under test goes through TMdModePaiement or the screens instead.
struct ModesPaiement : ParametersFixture {
    std::unique_ptr<TMdModePaiement> modes;

    void TearDown() override
    {
        // The module must go before the base fixture takes its own state down. Left to the
        // destructor, it would outlive TearDown, since members are destroyed with the fixture
        // object afterwards.
        modes.reset();
        ParametersFixture::TearDown();
    }
    // Columns not given here are left to the database. AModeIsCheckedBeforeItIsWritten reads them
    // back for CHQ as 0 for the choice, 0 for the days and 2 for RECETTE.
    void mode(const QString& Code)
    {
        inserer(QStringLiteral("TYPE_PAIEMENT"),
            {{QStringLiteral("CODE"), Code}, {QStringLiteral("LIBELLE"), QStringLiteral("Carte ") + Code},
                {QStringLiteral("PAIEMENT"), QStringLiteral("Carte bancaire")}});
    }
    // Variable is turned into the T or F the table holds, while Fixe is already that letter. The
    // supplier is BQ01, the code that CalculCommission creates and expects on the booked expense.
    void commission(const QString& Code, bool Variable, const QString& Fixe = QStringLiteral("F"), double Montant = 0,
        const QString& Unite = QString(), const QString& Type = QStringLiteral("BANCAIRE"))
    {
        inserer(QStringLiteral("COMMISSION_BQE"),
            {{QStringLiteral("CODE"), Code}, {QStringLiteral("COMM_FIXE"), Fixe}, {QStringLiteral("COMM_FIXE_MNT"), Montant},
                {QStringLiteral("COMM_FIXE_UNITE"), Unite}, {QStringLiteral("COMM_VARIABLE"), Variable ? QStringLiteral("T") : QStringLiteral("F")},
                {QStringLiteral("FOU_CODE"), QStringLiteral("BQ01")}, {QStringLiteral("TYPE_DEPENSE_COMM"), Type}});
    }
    // Unit M takes Valeur as an amount and P as a percentage of the payment. Complement is a
    // further fixed amount for the interval and goes with Fixe at T.
    void intervalle(const QString& Code, double De, double A, double Valeur = 1, const QString& Unite = QStringLiteral("M"),
        const QString& Fixe = QStringLiteral("F"), double Complement = 0)
    {
        inserer(QStringLiteral("COMMISSION_BQE_VAR"),
            {{QStringLiteral("CODE"), Code}, {QStringLiteral("COMM_VAR_DE"), De}, {QStringLiteral("COMM_VAR_A"), A},
                {QStringLiteral("COMM_VAR_VALEUR"), Valeur}, {QStringLiteral("COMM_VAR_UNITE"), Unite}, {QStringLiteral("COMM_FIXE"), Fixe},
                {QStringLiteral("COMM_FIXE_VALEUR"), Complement}});
    }
    // A null or non-numeric result turns into 0 here, so the select should be a count.
    int nombre(const QString& Select, const ParametresSql& Parametres = {}) { return valeur(Select, Parametres).toInt(); }
    int intervalles(const QString& Code)
    {
        return nombre(QStringLiteral("SELECT COUNT(*) FROM COMMISSION_BQE_VAR WHERE CODE = :C"), {{QStringLiteral("C"), Code}});
    }
    // The commission settings of the mode, as the commission screen opens them.
    TMdModePaiement& commissionDe(const QString& Code)
    {
        // A new module for each call, so that nothing loaded earlier hides a change made directly
        // in the tables. The reference returned by the previous call is dangling from here on.
        modes = std::make_unique<TMdModePaiement>();
        modes->Ouvrir();
        // The current mode decides whose commission is opened next, so this comes first. ASSERT is
        // not possible in a function that returns a value, hence EXPECT.
        EXPECT_TRUE(modes->QrModePai.Locate(QStringLiteral("CODE"), Code));
        modes->OuvrirCommission();
        // For a mode with no commission row yet, this leaves the query inserting one, as
        // TheCommissionRowIsCheckedBeforeItIsWritten asserts.
        modes->PreparerCommission();
        return *modes;
    }
    // True when the step ran to its end, false after its refusal.
    static bool essayer(const std::function<void()>& Etape)
    {
        try {
            Etape();
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }
    // Takes the path of the interval screen: new row, fields, then the save with its checks. The
    // values are set without any check of their own, so a wrong one is caught in
    // EnregistrerIntervalle. After a refusal the row is still being entered and is cancelled,
    // which leaves the query ready for another call.
    bool nouvelIntervalle(TMdModePaiement& Module, double De, double A, const QString& Unite = QStringLiteral("M"), double Valeur = 1,
        const QString& Fixe = QStringLiteral("F"), double Complement = 0)
    {
        Module.NouvelIntervalle();
        TSQuery& q = Module.QrCommissionBQEVar;
        q.FieldByName(QStringLiteral("COMM_VAR_DE")).SetAsFloat(De);
        q.FieldByName(QStringLiteral("COMM_VAR_A")).SetAsFloat(A);
        q.FieldByName(QStringLiteral("COMM_VAR_VALEUR")).SetAsFloat(Valeur);
        q.FieldByName(QStringLiteral("COMM_VAR_UNITE")).SetAsString(Unite);
        q.FieldByName(QStringLiteral("COMM_FIXE")).SetAsString(Fixe);
        q.FieldByName(QStringLiteral("COMM_FIXE_VALEUR")).SetAsFloat(Complement);
        const bool enregistre = essayer([&] { Module.EnregistrerIntervalle(); });
        if (!enregistre)
            q.Cancel();
        return enregistre;
    }
};

TEST_F(ModesPaiement, ANewIntervalSharingAnAmountWithAnotherIsRefused)
{
    // Against 10-20, a new interval is refused when it starts at 20 or less and ends at 10 or
    // more. 5-30 meets both conditions though neither of its bounds lies inside, and 0-9.99 ends
    // one cent too early to meet the second.
    const struct {
        Intervalle Nouveau;
        bool Accepte;
    } cas[] = {
        {{20, 30}, false}, // shares 20
        {{5, 30}, false}, // contains it
        {{12, 15}, false}, // inside it
        {{0, 10}, false}, // shares 10
        {{20.01, 30}, true},
        {{0, 9.99}, true},
    };
    mode(QStringLiteral("CB"));
    commission(QStringLiteral("CB"), true);
    intervalle(QStringLiteral("CB"), 10, 20);
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Nouveau.De << "-" << c.Nouveau.A);
        messages.clear();
        // Reopened in each pass, because the delete at the end of the loop goes past the module
        // and its list in memory would still hold the accepted interval.
        TMdModePaiement& m = commissionDe(QStringLiteral("CB"));
        EXPECT_EQ(nouvelIntervalle(m, c.Nouveau.De, c.Nouveau.A), c.Accepte);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Accepte ? QStringList() : QStringList{Chevauchement});
        EXPECT_EQ(intervalles(QStringLiteral("CB")), c.Accepte ? 2 : 1);
        // Puts the table back to 10-20 alone. No case starts at 10, so the filter cannot spare an
        // interval added by the test.
        sql(QStringLiteral("DELETE FROM COMMISSION_BQE_VAR WHERE COMM_VAR_DE <> 10"));
    }
}

TEST_F(ModesPaiement, AnIntervalIsCheckedBeforeItIsWritten)
{
    // Exactly one message is expected per case, so the checks stop at the first failure. Their
    // order matters in the first case: 0 to 0 also has equal bounds, yet it is the missing upper
    // bound that must be reported. The other cases break a single rule.
    const struct {
        const char* Nom;
        double De, A;
        const char* Unite;
        const char* Fixe;
        double Complement;
        QString Message;
    } cas[] = {
        {"no upper bound", 0, 0, "M", "F", 0, obligatoire(QStringLiteral("Jusqu'à ___"))},
        {"bounds reversed", 50, 20, "M", "F", 0, QStringLiteral("Le montant (DE) ne peut être supérieur ou égal au montant (A)")},
        {"bounds equal", 20, 20, "M", "F", 0, QStringLiteral("Le montant (DE) ne peut être supérieur ou égal au montant (A)")},
        {"no unit", 0, 20, "", "F", 0, obligatoire(QStringLiteral("Type commission (Montant ou Pourcentage)"))},
        {"complement without amount", 0, 20, "P", "T", 0, obligatoire(QStringLiteral("Montant commission fixe"))},
    };
    mode(QStringLiteral("CB"));
    commission(QStringLiteral("CB"), true);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        messages.clear();
        TMdModePaiement& m = commissionDe(QStringLiteral("CB"));
        EXPECT_FALSE(nouvelIntervalle(m, c.De, c.A, QString::fromLatin1(c.Unite), 1, QString::fromLatin1(c.Fixe), c.Complement));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.Message});
        EXPECT_EQ(intervalles(QStringLiteral("CB")), 0);
        // A refused interval must stay out of the list in memory as well as out of the table,
        // since the module keeps both.
        EXPECT_TRUE(m.CommissionsVar.empty());
    }
}

TEST_F(ModesPaiement, TheGapCheckReportsTheFirstMissingAmounts)
{
    // The interval after one that ends at 100 has to start at 100.01. Starting at 100.02 leaves
    // out a single amount, so the message gives 100,01 twice; starting at 150.5 leaves out 100,01
    // to 150,49. The second case enters the higher interval first and must still pass: the order
    // of entry does not count.
    const struct {
        std::vector<Intervalle> Saisis; // in the order entered
        QString Message;
    } cas[] = {
        {{{0, 100}, {100.01, 500}}, {}},
        {{{100.01, 500}, {0, 100}}, {}},
        {{{0, 100}, {100.02, 500}}, QStringLiteral("Vous n'avez pas défini d'intervalle entre 100,01 € et 100,01 € Veuillez vérifier votre saisie")},
        {{{0, 100}, {150.5, 500}}, QStringLiteral("Vous n'avez pas défini d'intervalle entre 100,01 € et 150,49 € Veuillez vérifier votre saisie")},
    };
    int n = 0;
    for (const auto& c : cas) {
        // A code of its own for each case, M1 to M4, keeps the intervals of earlier cases out of
        // the check without deleting them.
        const QString code = QStringLiteral("M%1").arg(++n);
        SCOPED_TRACE(code.toStdString());
        mode(code);
        commission(code, true);
        messages.clear();
        TMdModePaiement& m = commissionDe(code);
        for (const Intervalle& i : c.Saisis)
            EXPECT_TRUE(nouvelIntervalle(m, i.De, i.A));
        // Called directly first, and its message compared before the save below, which goes
        // through the checks again and may show its own.
        EXPECT_EQ(m.ControleIntervalles(), c.Message.isEmpty());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        // The commission row cannot be saved across the gap.
        m.QrCommissionBQE.FieldByName(QStringLiteral("TYPE_DEPENSE_COMM")).SetAsString(QStringLiteral("BANCAIRE"));
        // The expense type has just been set, so a refusal cannot come from that field being
        // empty.
        EXPECT_EQ(essayer([&] { m.EnregistrerCommission(); }), c.Message.isEmpty());
    }
}

TEST_F(ModesPaiement, ModifyingAnIntervalKeepsItsBoundsAndUpdatesTheMemory)
{
    mode(QStringLiteral("CB"));
    commission(QStringLiteral("CB"), true);
    intervalle(QStringLiteral("CB"), 0, 100, 1, QStringLiteral("M"));
    intervalle(QStringLiteral("CB"), 100.01, 500, 2, QStringLiteral("M"));
    TMdModePaiement& m = commissionDe(QStringLiteral("CB"));
    ASSERT_EQ(m.CommissionsVar.size(), 2u);
    TSQuery& q = m.QrCommissionBQEVar;
    // Moves to 100.01-500, the second interval, while 0-100 stays as a neighbour that the save
    // must accept.
    q.Last();
    q.Edit();
    q.FieldByName(QStringLiteral("COMM_VAR_VALEUR")).SetAsFloat(1.5);
    q.FieldByName(QStringLiteral("COMM_VAR_UNITE")).SetAsString(QStringLiteral("P"));
    q.FieldByName(QStringLiteral("COMM_FIXE")).SetAsString(QStringLiteral("T"));
    q.FieldByName(QStringLiteral("COMM_FIXE_VALEUR")).SetAsFloat(0.25);
    // The bounds of this row are already stored. The overlap check must therefore not hold the row
    // against itself, or no interval could be modified.
    ASSERT_TRUE(essayer([&] { m.EnregistrerIntervalle(); }));
    // Casting to two decimals gives the floating values a fixed text, so the whole row can be
    // compared at once: bounds, then 1.50 with unit P, then T with its complement of 0.25.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CAST(COMM_VAR_DE AS NUMERIC(9,2)) || '-' || CAST(COMM_VAR_A AS NUMERIC(9,2)) || ':' || "
                                    "CAST(COMM_VAR_VALEUR AS NUMERIC(9,2)) || COMM_VAR_UNITE || COMM_FIXE || CAST(COMM_FIXE_VALEUR AS NUMERIC(9,2)) "
                                    "FROM COMMISSION_BQE_VAR WHERE COMM_VAR_DE > 100"))
                  .toString(),
        QStringLiteral("100.01-500.00:1.50PT0.25"));
    // The list counts from 0 and Rang from 1, so the second interval is at index 1 with rank 2.
    const TStructCommissionVar& memoire = m.CommissionsVar[1];
    EXPECT_EQ(memoire.Rang, 2);
    EXPECT_EQ(memoire.Unite, QStringLiteral("P"));
    EXPECT_TRUE(memoire.ComplementFixe);
    // Compared in hundredths, 150 for 1.5, because an exact comparison of floating values could
    // fail on a rounding difference.
    EXPECT_EQ(qRound(memoire.Valeur * 100), 150);
}

TEST_F(ModesPaiement, TheCommissionRowIsCheckedBeforeItIsWritten)
{
    // The sound case has to stay last. It writes the commission row, and a case after it would
    // find that row: the query would no longer be inserting and the count would not be 0.
    const struct {
        const char* Nom;
        const char* Type;
        const char* Fixe;
        double Montant;
        const char* Unite;
        bool Variable;
        QString Message;
    } cas[] = {
        {"no expense type", "", "F", 0, "", false, obligatoire(QStringLiteral("Type de dépense"))},
        {"fixed without amount", "BANCAIRE", "T", 0, "M", false, obligatoire(QStringLiteral("Montant commission fixe"))},
        {"fixed without unit", "BANCAIRE", "T", 0.5, "", false, obligatoire(QStringLiteral("Type commission (Montant ou Pourcentage)"))},
        {"variable without interval", "BANCAIRE", "F", 0, "", true,
            QStringLiteral("Vous avez coché la case \"Commission variable\" sans avoir saisi d'intervalle, vous pouvez soit décocher la case, soit "
                           "saisir un ou plusieurs intervalles")},
        {"sound", "BANCAIRE", "T", 0.5, "M", false, {}},
    };
    mode(QStringLiteral("CB"));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        messages.clear();
        TMdModePaiement& m = commissionDe(QStringLiteral("CB"));
        // The mode has no commission row as long as the cases are refused, so each pass starts on
        // a new one.
        ASSERT_EQ(m.QrCommissionBQE.State(), dsInsert);
        TSQuery& q = m.QrCommissionBQE;
        q.FieldByName(QStringLiteral("TYPE_DEPENSE_COMM")).SetAsString(QString::fromLatin1(c.Type));
        // Done before the amount and the unit are set, so that the values of the case are the ones
        // in the row at the save.
        m.ChangerFixe(QString::fromLatin1(c.Fixe) == QStringLiteral("T"));
        q.FieldByName(QStringLiteral("COMM_FIXE_MNT")).SetAsFloat(c.Montant);
        q.FieldByName(QStringLiteral("COMM_FIXE_UNITE")).SetAsString(QString::fromLatin1(c.Unite));
        q.FieldByName(QStringLiteral("COMM_VARIABLE")).SetAsString(c.Variable ? QStringLiteral("T") : QStringLiteral("F"));
        EXPECT_EQ(essayer([&] { m.EnregistrerCommission(); }), c.Message.isEmpty());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM COMMISSION_BQE")), c.Message.isEmpty() ? 1 : 0);
    }
}

TEST_F(ModesPaiement, AModeIsCheckedBeforeItIsWritten)
{
    // A single space counts as no code. The code chq is refused because of CHQ, so codes are
    // compared without regard to case. The accepted case comes last: before it, CHQ2 appears only
    // in refused rows and is still free.
    const struct {
        const char* Nom;
        const char* Code;
        const char* Libelle;
        const char* Paiement;
        int Choix, Jours;
        QString Message;
    } cas[] = {
        {"no code", " ", "Chèque", "Chèque", 0, 0, obligatoire(QStringLiteral("Code"))},
        {"no label", "CHQ2", "", "Chèque", 0, 0, obligatoire(QStringLiteral("Libellé"))},
        {"no kind", "CHQ2", "Chèque", "", 0, 0, obligatoire(QStringLiteral("Mode de paiement"))},
        {"days term without days", "CHQ2", "Chèque", "Chèque", 4, 0, obligatoire(QStringLiteral("Jours"))},
        {"code of another mode", "chq", "Chèque", "Chèque", 0, 0,
            QStringLiteral(
                "Un mode de paiement avec un code identique a déjà été paramétré,<B> création impossible, veuillez vérifier votre saisie</B>")},
        {"sound, typed in lower case", "chq2", "Chèque", "Chèque", 4, 45, {}},
    };
    mode(QStringLiteral("CHQ"));
    modes = std::make_unique<TMdModePaiement>();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        messages.clear();
        modes->Ouvrir();
        TSQuery& q = modes->QrModePai;
        q.Append();
        // Read as UTF-8 because labels and kinds carry accents, which the Latin-1 reading used for
        // plain codes elsewhere would garble.
        q.FieldByName(QStringLiteral("CODE")).SetAsString(QString::fromUtf8(c.Code));
        q.FieldByName(QStringLiteral("LIBELLE")).SetAsString(QString::fromUtf8(c.Libelle));
        q.FieldByName(QStringLiteral("PAIEMENT")).SetAsString(QString::fromUtf8(c.Paiement));
        // Choice 4 is the term in days, the one that makes JOURS mandatory. It is made before the
        // days are entered; zero days is then given as an empty text, like an edit box left blank.
        modes->ChoisirEcheance(c.Choix);
        q.FieldByName(QStringLiteral("JOURS")).SetText(c.Jours ? QString::number(c.Jours) : QString());
        // The checks hang on the posting of the row itself, so a plain Post is refused too,
        // without a save method of the module being called.
        EXPECT_EQ(essayer([&] { q.Post(); }), c.Message.isEmpty());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        if (!c.Message.isEmpty())
            q.Cancel();
    }
    // Each group reads code, choice, days, RECETTE. CHQ2 was typed chq2, so the code is put in
    // upper case on its way to the table, and the refused rows have left no trace.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CODE || ':' || CHOIX || ':' || JOURS || ':' || RECETTE, ' ') FROM TYPE_PAIEMENT")).toString(),
        QStringLiteral("CHQ:0:0:2 CHQ2:4:45:2"));
}

// Every caption of the mode's card holding an "&" shows it as written.
TEST_F(ModesPaiement, TheUsageChoiceShowsItsAmpersand)
{
    TFrmModePaiement liste;
    // The form lives on the stack. If Qt deleted it on closing, it would be destroyed a second
    // time at the end of the test.
    liste.setAttribute(Qt::WA_DeleteOnClose, false);
    liste.show();
    QStringList lus;
    // Registered before the click, because the click opens the card as a modal window and returns
    // once it is closed. The handler must therefore close the card itself, here with Escape, and
    // what it read is compared afterwards.
    OnNextModal(QStringLiteral("FrmAjoutModPai"), [&lus](QWidget* w) {
        lus = AmpersandsRead(w);
        PressKey(w, Qt::Key_Escape);
    });
    ClickButton(&liste, QStringLiteral("BtnCreer"));
    EXPECT_EQ(lus, QStringList{QStringLiteral("Achat & Recette")});
}

// Goes through the card as a user would: a term of 45 days with an end-of-month flag, then a
// change of mind for 30 days. What belonged to the first choice must be gone from the card and
// from the saved row.
TEST_F(ModesPaiement, ChoosingAFixedTermDropsTheDaysAndTheEndOfMonthFlags)
{
    TFrmModePaiement liste;
    liste.setAttribute(Qt::WA_DeleteOnClose, false);
    liste.show();
    OnNextModal(QStringLiteral("FrmAjoutModPai"), [](QWidget* w) {
        TypeText(w, QStringLiteral("EdCode"), QStringLiteral("vir"), AfterTyping::Leave);
        TypeText(w, QStringLiteral("EdLibelle"), QStringLiteral("Virement à 30 jours"), AfterTyping::Leave);
        auto* paiement = Control<TSDBLookupComboBox>(w, QStringLiteral("EdPaiement"));
        paiement->setCurrentIndex(paiement->findData(QStringLiteral("Virement")));
        // Qt emits activated for a choice made by the user, not for setCurrentIndex. Without this
        // line the combo would show the kind but the signal that reports the choice would be
        // missing.
        Q_EMIT paiement->activated(paiement->currentIndex());
        ClickButton(w, QStringLiteral("RbJours"));
        EXPECT_TRUE(Control<QLineEdit>(w, QStringLiteral("EdJours"))->isEnabled());
        TypeText(w, QStringLiteral("EdJours"), QStringLiteral("45"), AfterTyping::Leave);
        ClickButton(w, QStringLiteral("CbxFinMois"));
        ClickButton(w, QStringLiteral("CbxFinMois2"));
        // The two end-of-month flags never hold together.
        EXPECT_FALSE(Control<QCheckBox>(w, QStringLiteral("CbxFinMois"))->isChecked());
        // A fixed term has no use for a number of days: the edit box is closed and the flag still
        // ticked, CbxFinMois2, is cleared.
        ClickButton(w, QStringLiteral("Rb30"));
        EXPECT_FALSE(Control<QLineEdit>(w, QStringLiteral("EdJours"))->isEnabled());
        EXPECT_FALSE(Control<QCheckBox>(w, QStringLiteral("CbxFinMois2"))->isChecked());
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    ClickButton(&liste, QStringLiteral("BtnCreer"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
    // The row shows choice 1 with 0 days and both flags at F, so the 45 typed earlier was not
    // saved. The code typed as vir is stored as VIR.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CODE || ':' || LIBELLE || ':' || PAIEMENT || ':' || CHOIX || ':' || JOURS || ':' || FIN_MOIS || "
                                    "FIN_MOIS_2 FROM TYPE_PAIEMENT"))
                  .toString(),
        QStringLiteral("VIR:Virement à 30 jours:Virement:1:0:FF"));
    EXPECT_TRUE(Control<QPushButton>(&liste, QStringLiteral("BtnModifier"))->isEnabled());
}

TEST_F(ModesPaiement, AModeInUseIsNotDeletedNorItsCommissions)
{
    // Two modes with the same commission and intervals, so that the client added below is the one
    // difference between the refused deletion and the accepted one.
    for (const char* code : {"CB", "LIBRE"}) {
        mode(QString::fromLatin1(code));
        commission(QString::fromLatin1(code), true);
        intervalle(QString::fromLatin1(code), 0, 100);
        intervalle(QString::fromLatin1(code), 100.01, 500);
    }
    // The confirmation asked before a deletion is answered with yes; a refusal then comes from the
    // program and not from the answer.
    messages.setDefaultQuestion(true);
    // The default payment mode of a client is enough to make CB a mode in use.
    inserer(QStringLiteral("CLIENT"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("C0001")}, {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("CB")}});
    TFrmModePaiement liste;
    liste.setAttribute(Qt::WA_DeleteOnClose, false);
    liste.show();
    ClickButton(&liste, QStringLiteral("BtnSupprimer"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Ce mode de paiement est utilisé dans l'application, <B>suppression impossible</B>")});
    // The dependent rows are counted too: a deletion that started with the intervals and was
    // refused at the mode would have lost them.
    EXPECT_EQ(intervalles(QStringLiteral("CB")), 2);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM COMMISSION_BQE WHERE CODE = 'CB'")), 1);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM TYPE_PAIEMENT WHERE CODE = 'CB'")), 1);

    messages.clear();
    // The button acts on the current row, which is CB until now. The test stops here if LIBRE is
    // not found, as the click would then aim at the wrong mode.
    ASSERT_TRUE(liste.Module->QrModePai.Locate(QStringLiteral("CODE"), QStringLiteral("LIBRE")));
    ClickButton(&liste, QStringLiteral("BtnSupprimer"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
    EXPECT_EQ(intervalles(QStringLiteral("LIBRE")), 0);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM COMMISSION_BQE WHERE CODE = 'LIBRE'")), 0);
    // With LIBRE gone from the list, its commission row and its two intervals have gone with it,
    // as counted above.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CODE) FROM TYPE_PAIEMENT")).toString(), QStringLiteral("CB"));
}

// The intervals are deleted from the database at the moment the box is unticked, not at the save
// of the commission. Cancelling the screen drops the change to the commission row but does not
// bring them back.
TEST_F(ModesPaiement, UntickingTheVariableCommissionDeletesTheIntervalsEvenWhenCancelled)
{
    mode(QStringLiteral("CB"));
    commission(QStringLiteral("CB"), true);
    intervalle(QStringLiteral("CB"), 0, 100);
    intervalle(QStringLiteral("CB"), 100.01, 500);
    messages.setDefaultQuestion(true);
    TFrmModePaiement liste;
    liste.setAttribute(Qt::WA_DeleteOnClose, false);
    liste.show();
    OnNextModal(QStringLiteral("FrmCommissionBQE"), [this](QWidget* w) {
        EXPECT_TRUE(Control<QCheckBox>(w, QStringLiteral("CbxCommVariable"))->isChecked());
        EXPECT_TRUE(Control<QPushButton>(w, QStringLiteral("BtnSupprimer"))->isEnabled());
        EXPECT_FALSE(Control<QLineEdit>(w, QStringLiteral("EdMntCommFixe"))->isEnabled());
        ClickButton(w, QStringLiteral("CbxCommVariable"));
        // Counted while the screen is still open, before any save or cancel, which shows that the
        // click itself deleted them.
        EXPECT_EQ(intervalles(QStringLiteral("CB")), 0);
        for (const char* bouton : {"BtnCreer", "BtnModifier", "BtnSupprimer"})
            EXPECT_FALSE(Control<QPushButton>(w, QString::fromLatin1(bouton))->isEnabled()) << bouton;
        ClickButton(w, QStringLiteral("BtnAnnuler"));
    });
    ClickButton(&liste, QStringLiteral("BtnCommission"));
    EXPECT_EQ(intervalles(QStringLiteral("CB")), 0);
    // The row keeps T because its change was cancelled, while the count above is 0: the mode is
    // still set as variable, without an interval.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COMM_VARIABLE FROM COMMISSION_BQE WHERE CODE = 'CB'")).toString(), QStringLiteral("T"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
}

TEST_F(ModesPaiement, TheCommissionScreenEntersIntervalsAndKeepsAGapFromClosing)
{
    mode(QStringLiteral("CB"));
    TFrmModePaiement liste;
    liste.setAttribute(Qt::WA_DeleteOnClose, false);
    liste.show();
    // Fills one interval in the entry screen, at 1,5 with unit P. The numbers are typed with a
    // decimal comma, as shown in the messages, and the unit needs its activated signal sent by
    // hand.
    const auto saisir = [](QWidget* w, const QString& De, const QString& A) {
        TypeText(w, QStringLiteral("EdCommVarDe"), De, AfterTyping::Leave);
        TypeText(w, QStringLiteral("EdCommVarA"), A, AfterTyping::Leave);
        TypeText(w, QStringLiteral("EdCommVarValeur"), QStringLiteral("1,5"), AfterTyping::Leave);
        auto* unite = Control<TSDBLookupComboBox>(w, QStringLiteral("EdCommVarUnite"));
        unite->setCurrentIndex(unite->findData(QStringLiteral("P")));
        Q_EMIT unite->activated(unite->currentIndex());
    };
    OnNextModal(QStringLiteral("FrmCommissionBQE"), [&](QWidget* w) {
        // Intervals can be entered once the commission is ticked as variable, so the button starts
        // out disabled for a new commission.
        EXPECT_FALSE(Control<QPushButton>(w, QStringLiteral("BtnCreer"))->isEnabled());
        ClickButton(w, QStringLiteral("CbxCommVariable"));
        // Nested in the outer handler because this screen is opened from the commission screen.
        // Its own handler has to be in place before the click on BtnCreer below, which returns
        // when the entry screen is closed.
        OnNextModal(QStringLiteral("FrmCommissionBQEVar"), [&](QWidget* v) {
            saisir(v, QStringLiteral("0"), QStringLiteral("100"));
            // Saves 0-100 and goes on to another interval in the same screen. The lower bound must
            // be open again, since a new interval has its own bounds.
            ClickButton(v, QStringLiteral("BtnNouveauTarif"));
            EXPECT_TRUE(Control<QLineEdit>(v, QStringLiteral("EdCommVarDe"))->isEnabled());
            // Starting at 100,5 leaves 100,01 to 100,49 uncovered. The interval itself is
            // accepted, as it overlaps nothing; the gap is found when the commission is saved.
            saisir(v, QStringLiteral("100,5"), QStringLiteral("500"));
            ClickButton(v, QStringLiteral("BtnEnregistrer"));
            ClickButton(v, QStringLiteral("BtnFermer"));
        });
        ClickButton(w, QStringLiteral("BtnCreer"));
        // Both intervals are already in the table although the commission row has not been saved.
        EXPECT_EQ(intervalles(QStringLiteral("CB")), 2);
        auto* type = Control<TSDBLookupComboBox>(w, QStringLiteral("EdTypeDepense"));
        type->setCurrentIndex(type->findData(QStringLiteral("BANCAIRE")));
        Q_EMIT type->activated(type->currentIndex());
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{QStringLiteral("Vous n'avez pas défini d'intervalle entre 100,01 € et 100,49 € Veuillez vérifier votre saisie")});
        EXPECT_TRUE(w->isVisible());
        // After the refused save, unticking the box gives up the variable commission, and the
        // screen can then be closed without a commission row.
        ClickButton(w, QStringLiteral("CbxCommVariable"));
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    // Written below the handler but run before it: the handler waits for the click on the next
    // line. The type is thus in the table when the screen loads its choices, and findData can find
    // it.
    sql(QStringLiteral("INSERT INTO TYPE_DEPENSE (CODE_TYP_DEP, LIB_TYP_DEP) VALUES ('BANCAIRE', 'Frais bancaires')"));
    ClickButton(&liste, QStringLiteral("BtnCommission"));
    // Closed without saving: no commission row, and no interval left without it.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM COMMISSION_BQE")), 0);
    EXPECT_EQ(intervalles(QStringLiteral("CB")), 0);
}

TEST_F(ModesPaiement, TheCommissionScreenOffersASupplierOrATypeAddedByItsPlusButtons)
{
    const TRegistreRempli registre;
    mode(QStringLiteral("CB"));
    TFrmModePaiement liste;
    liste.setAttribute(Qt::WA_DeleteOnClose, false);
    liste.show();
    // For each plus button: the entry screen it must open, the row that stands for the entry, the
    // combo to be refreshed and the key to look for in it.
    const struct {
        const char* bouton;
        const char* entree;
        const char* insertion;
        const char* choix;
        const char* cle;
    } cas[] = {{"BtnAjoutFournisseur", "FrmAjoutModFour", "INSERT INTO FOURNISSEUR (FOU_CODE, FOU_RAISOC) VALUES ('0000009', 'Banque du Port')",
                   "EdFournisseur", "0000009"},
        {"BtnAjoutTypeDepense", "FrmAjoutModTypDep", "INSERT INTO TYPE_DEPENSE (CODE_TYP_DEP, LIB_TYP_DEP) VALUES ('BANCAIRE', 'Frais bancaires')",
            "EdTypeDepense", "BANCAIRE"}};
    OnNextModal(QStringLiteral("FrmCommissionBQE"), [&](QWidget* w) {
        for (const auto& c : cas) {
            QString entree;
            // The entry's own save is its folder's business: here the row is written as it would be.
            OnNextModal([&](QWidget* e) {
                // This handler takes whichever window opens next, so its name is kept and compared
                // after the click.
                entree = e->objectName();
                sql(QString::fromUtf8(c.insertion));
                // The entry ends as cancelled, yet the new row must be on offer afterwards. The
                // combo is therefore reloaded whatever the result of the entry.
                static_cast<QDialog*>(e)->reject();
            });
            ClickButton(w, QString::fromLatin1(c.bouton));
            EXPECT_EQ(entree, QString::fromLatin1(c.entree));
            auto* choix = Control<TSDBLookupComboBox>(w, QString::fromLatin1(c.choix));
            // The new key is offered but not chosen for the user, and the focus goes to the combo
            // so that the choice can be made at once.
            EXPECT_GE(choix->findData(QString::fromLatin1(c.cle)), 0) << c.bouton;
            EXPECT_NE(choix->currentData().toString(), QString::fromLatin1(c.cle)) << c.bouton;
            EXPECT_EQ(w->focusWidget(), choix) << c.bouton;
        }
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    ClickButton(&liste, QStringLiteral("BtnCommission"));
    // The modules of the two entries must not stay behind in their global pointers once the
    // commission screen is closed.
    EXPECT_EQ(MdFournisseur, nullptr);
    EXPECT_EQ(MdTypeDepense, nullptr);
}

TEST_F(ModesPaiement, AnotherScreenAddsAModeThroughItsOwnDataModule)
{
    // A bare widget is the caller: it has no list of modes and no data module to lend, so the
    // quick addition has to bring its own.
    QWidget appelant;
    OnNextModal(QStringLiteral("FrmAjoutModPai"), [](QWidget* w) {
        EXPECT_TRUE(Control<QLineEdit>(w, QStringLiteral("EdCode"))->isEnabled());
        TypeText(w, QStringLiteral("EdCode"), QStringLiteral("ESP"), AfterTyping::Leave);
        TypeText(w, QStringLiteral("EdLibelle"), QStringLiteral("Espèces"), AfterTyping::Leave);
        auto* paiement = Control<TSDBLookupComboBox>(w, QStringLiteral("EdPaiement"));
        paiement->setCurrentIndex(paiement->findData(QStringLiteral("Espèces")));
        Q_EMIT paiement->activated(paiement->currentIndex());
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    AjouterModePaiement(&appelant);
    EXPECT_EQ(valeur(QStringLiteral("SELECT CODE || ':' || PAIEMENT FROM TYPE_PAIEMENT")).toString(), QStringLiteral("ESP:Espèces"));
    // Module and card are released after the addition and nothing remains among the children of
    // the caller, so repeated additions do not pile up modules on a screen that stays open.
    EXPECT_EQ(MdModePaiement, nullptr);
    EXPECT_EQ(FrmAjoutModPai, nullptr);
    EXPECT_TRUE(appelant.findChildren<TMdModePaiement*>().isEmpty());
}

// The database's booking of the commission of one paid invoice.
struct CalculCommission : ModesPaiement {
    void SetUp() override
    {
        ModesPaiement::SetUp();
        // The year has to contain 10 March 2026, the invoice date that calculer passes together
        // with exercise 1.
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE) VALUES (1, '2026-01-01', '2026-12-31', 'F')"));
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
        // A bank without an account code, for AFailedPostingLeavesNoExpense. The other one can be
        // posted.
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('SANS', NULL, 'BQ')"));
        sql(QStringLiteral("INSERT INTO FOURNISSEUR (FOU_CODE, FOU_RAISOC) VALUES ('BQ01', 'Banque du Port')"));
        sql(QStringLiteral("INSERT INTO TYPE_DEPENSE (CODE_TYP_DEP, LIB_TYP_DEP) VALUES ('BANCAIRE', 'Frais bancaires')"));
        mode(QStringLiteral("CB"));
    }
    // As the payment window calls it.
    double calculer(double Montant, const QString& Banque = QStringLiteral("BANQUE"))
    {
        return ExecuterProcedure(module->SpCalculerCommission,
            {{"CODE", QStringLiteral("CB")}, {"MONTANT_REGLE", Montant}, {"EXERCICE", 1}, {"DF_NUM", QStringLiteral("FA00012")},
                {"DF_DATE", QDateTime(QDate(2026, 3, 10), QTime())}, {"RBA_NOM", Banque}})
            .ParamByName(QStringLiteral("WMONTANT_COMMISSION"))
            .AsFloat();
    }
};

// For 80 paid: 0.50 fixed, plus 1 % of 80 from the 0-100 interval, 0.80, plus the 0.10 complement
// of that interval, 1.40 in total. The second interval does not apply to this amount and adds
// nothing.
TEST_F(CalculCommission, TheFixedAndVariablePartsMakeOnePostedExpense)
{
    commission(QStringLiteral("CB"), true, QStringLiteral("T"), 0.5, QStringLiteral("M"));
    intervalle(QStringLiteral("CB"), 0, 100, 1, QStringLiteral("P"), QStringLiteral("T"), 0.1);
    intervalle(QStringLiteral("CB"), 100.01, 500, 2, QStringLiteral("M"));
    EXPECT_EQ(qRound(calculer(80) * 100), 140);
    // One row is expected, as a select with two would not fit this comparison of a single value.
    // The fee carries no VAT, so the amounts with and without it are both 1.40, and BASCULE_COMPTA
    // is already T.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CAST(AC_MONTANT AS NUMERIC(9,2)) || ':' || CAST(AC_MONTANT_HT AS NUMERIC(9,2)) || ':' || "
                                    "CAST(AC_MONTANT_TVA AS NUMERIC(9,2)) || ':' || DF_TYPE_TVA || ':' || "
                                    "AC_FOU_CODE || ':' || AC_TYPE_DEP || ':' || AC_PAIEMENT || ':' || RBA_NOM || ':' || AC_NATURE || ':' || "
                                    "CAST(AC_DATE AS DATE) || ':' || BASCULE_COMPTA FROM ACHAT"))
                  .toString(),
        QStringLiteral("1.40:1.40:0.00:00:BQ01:BANCAIRE:CB:BANQUE:Commission bancaire facture N°FA00012:2026-03-10:T"));
    // The whole fee sits on one detail line, so its sum equals the amount of the expense.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT COUNT(*) || ':' || MIN(COMPTE) || ':' || CAST(SUM(MONTANT_TTC) AS NUMERIC(9,2)) FROM ACHAT_DETAIL")).toString(),
        QStringLiteral("1:6270000000:1.40"));
    // The posting must balance: 1.40 on the debit side and 1.40 on the credit side.
    EXPECT_EQ(valeur(QStringLiteral(
                         "SELECT CAST(SUM(MONTANT_DEBIT) AS NUMERIC(9,2)) || ':' || CAST(SUM(MONTANT_CREDIT) AS NUMERIC(9,2)) FROM TRANSFERT_COMPTA"))
                  .toString(),
        QStringLiteral("1.40:1.40"));
}

TEST_F(CalculCommission, TheFeeFollowsTheSettingsAndNothingIsWrittenForNone)
{
    // Fees in cents: 1.5 % of 200 is 300; 100 still belongs to 0-100, so 1 % gives 100; 100.01
    // falls in the next interval and costs a flat 2 euros; 600 is covered by none and costs
    // nothing. 0.5 % of 1 is half a cent, rounded up to 1.
    const struct {
        const char* Nom;
        const char* Fixe;
        double Montant;
        const char* Unite;
        bool Variable;
        double Paye;
        int Centimes;
    } cas[] = {
        {"fixed percentage", "T", 1.5, "P", false, 200, 300},
        {"upper bound included", "F", 0, "", true, 100, 100},
        {"next interval in euros", "F", 0, "", true, 100.01, 200},
        {"outside every interval", "F", 0, "", true, 600, 0},
        {"half a cent away from zero", "T", 0.5, "P", false, 1, 1},
        {"nothing set", "F", 0, "", false, 80, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        sql(QStringLiteral("DELETE FROM COMMISSION_BQE"));
        sql(QStringLiteral("DELETE FROM COMMISSION_BQE_VAR"));
        commission(QStringLiteral("CB"), c.Variable, QString::fromLatin1(c.Fixe), c.Montant, QString::fromLatin1(c.Unite));
        // Both intervals are present in every case, including those where the variable part is
        // off, so these also show that intervals are ignored unless the commission row says T.
        intervalle(QStringLiteral("CB"), 0, 100, 1, QStringLiteral("P"));
        intervalle(QStringLiteral("CB"), 100.01, 500, 2, QStringLiteral("M"));
        // The expenses of earlier cases stay in the table, so the difference is what counts: one
        // row more for a fee, none for a fee of zero.
        const int avant = nombre(QStringLiteral("SELECT COUNT(*) FROM ACHAT"));
        EXPECT_EQ(qRound(calculer(c.Paye) * 100), c.Centimes);
        EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM ACHAT")) - avant, c.Centimes ? 1 : 0);
    }
}

TEST_F(CalculCommission, AFailedPostingLeavesNoExpense)
{
    commission(QStringLiteral("CB"), false, QStringLiteral("T"), 0.5, QStringLiteral("M"));
    // The 0.50 fee itself is valid; it is the missing account of the bank SANS that stops the
    // posting. The failure must reach the caller as an exception, with neither the expense nor its
    // detail line left in the tables.
    EXPECT_THROW(calculer(80, QStringLiteral("SANS")), std::exception);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 0);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM ACHAT_DETAIL")), 0);
}

} // namespace
