// The customer list on a real database: its searches and filters, the buttons that need a
// customer, deletion under the database check, activation, mailing in blind copies and the
// customer file read back by an independent CSV reader.
#include "ClientsFixture.h"

#include "ColonnesGrille.h"
#include "LegendesCoupees.h"
#include "ExportClients.h"
#include "FClients.h"
#include "FInfosCli.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "Navigation.h"
#include "ProgrammeFactice.h"
#include "FenetresDocuments.h"

#include "AppSettings.h"
#include "FSelection.h"
#include "RegistreFenetres.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Two active customers and one whose state is "F". Tests name these codes literally and several
// act on CL001 simply because it is the first row, so a customer added here changes their expected
// lists.
struct Liste : ClientsFixture {
    void SetUp() override
    {
        ClientsFixture::SetUp();
        // A fatal assertion in the base SetUp merely returns from that function, so this check is
        // what keeps the inserts below from running on a database that was not set up.
        if (HasFatalFailure())
            return;
        // The mailing needs the company's own address; the mailing test empties it in its last
        // step to reach the refusal.
        Entreprise->SetEntMail(QStringLiteral("moi@societe.fr"));
        client(QStringLiteral("CL001"), QStringLiteral("L'Atelier du Bois"));
        client(QStringLiteral("CL002"), QStringLiteral("Boulangerie Martin"));
        client(QStringLiteral("CL003"), QStringLiteral("Ancien client"), QStringLiteral("F"));
    }
    // Civility 1 and the telephone number are fixed here, which is where the "1" and "612345678"
    // of the customer file test come from. A null Mail makes a contact without an address.
    void contact(const QString& Code, const QString& Nom, const QString& Mail)
    {
        sql(QStringLiteral(
                "INSERT INTO CONTACT_CLIENT (CLI_CODE, CLI_INTERLOCUTEUR, CLI_MAIL, CLI_CIVILITE, CLI_TEL) VALUES (:C, :N, :M, 1, '612345678')"),
            {{QStringLiteral("C"), Code}, {QStringLiteral("N"), Nom}, {QStringLiteral("M"), Mail}});
    }
};

// Reads the codes record by record from the query behind the grid, so a comparison with the result
// checks the order of the customers as well as their presence.
QStringList Codes(TFrmClients& f)
{
    QStringList codes;
    TSQuery& t = f.Module->TblClient;
    for (int i = 0; i < t.RecordCount(); ++i)
        t.WithRecord(i, [&] { codes << t.FieldByName(QStringLiteral("CLI_CODE")).AsString(); });
    return codes;
}

QStringList L(std::initializer_list<const char*> codes)
{
    QStringList l;
    for (const char* c : codes)
        l << QString::fromLatin1(c);
    return l;
}

// The records of the file as Python's csv module reads them, one line of fields joined by "|".
QStringList LuParPython(const QString& Fichier, const QString& Separateur)
{
    QProcess python;
    // newline='' leaves the line breaks to the csv module, and those found inside a field are
    // printed as <CRLF> or <LF>, so one record stays one output line. Each line starts with its
    // number of fields, as in "33|CL003|...", which puts field n at index n once the line is split
    // on "|".
    python.start(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import csv,sys\n"
                           "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                           "    for r in csv.reader(f, delimiter=sys.argv[2]):\n"
                           "        print(str(len(r)) + '|' + '|'.join(x.replace('\\r\\n', '<CRLF>').replace('\\n', '<LF>') for x in r))\n"),
            Fichier, Separateur});
    // -1 waits without a time limit, so a slow start of the interpreter is not taken for a
    // failure.
    EXPECT_TRUE(python.waitForFinished(-1));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The output ends with a line break, and skipping empty parts drops the empty piece after it.
    // No record is lost that way, as a printed line has at least its count.
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(Liste, ItOpensOnActiveCustomersAndFiltersAsTheUserTypes)
{
    // Reminders on 10 March for CL002 and 1 April for CL003, none for CL001. A start date of 1
    // March therefore finds both, and 15 March leaves CL003 alone.
    sql(QStringLiteral("INSERT INTO CLI_NOTES (CLI_CODE, CLI_NOTE_RAPPEL, CLI_NOTE_DATE_ECHEANCE) VALUES ('CL002', 'T', '2026-03-10')"));
    sql(QStringLiteral("INSERT INTO CLI_NOTES (CLI_CODE, CLI_NOTE_RAPPEL, CLI_NOTE_DATE_ECHEANCE) VALUES ('CL003', 'T', '2026-04-01')"));
    TFrmClients f;
    f.show();
    // No state button has been clicked yet, so leaving out CL003 is the window's default.
    EXPECT_EQ(Codes(f), L({"CL001", "CL002"}));
    struct Cas {
        // The id of the button in RgClient: 0 shows every customer, 1 the active ones, 2 the
        // inactive ones. A null edit tests the state by itself.
        int etat;
        QLineEdit* edit;
        const char* texte;
        QStringList attendus;
    };
    // The texts with an apostrophe must be searched as plain text: "L'ATELIER" finds CL001, while
    // "l'0" and a lone "'" find nothing and raise no error. "martin" finding "Boulangerie Martin"
    // shows that case is ignored and that the match may start inside the name.
    const Cas cas[] = {
        {0, nullptr, "", L({"CL001", "CL002", "CL003"})},
        {2, nullptr, "", L({"CL003"})},
        {1, f.EdRechRaisoc, "L'ATELIER", L({"CL001"})},
        {1, f.EdRechRaisoc, "martin", L({"CL002"})},
        {1, f.EdRechClient, "l'0", {}},
        {1, f.EdRechCP, "'", {}},
        {1, f.EdRechCP, "750", L({"CL001", "CL002"})},
        {1, f.EdRechVille, "pari", L({"CL001", "CL002"})},
        {1, f.EdRechCatJur, "responsabilit", L({"CL001", "CL002"})},
        // The reminder date, with a state and with every customer.
        {1, f.EdDateDebut, "01/03/2026", L({"CL002"})},
        {0, f.EdDateDebut, "15/03/2026", L({"CL003"})},
        {0, f.EdDateDebut, "01/03/2026", L({"CL002", "CL003"})},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        f.RgClient->button(c.etat)->click();
        if (c.edit)
            c.edit->setText(QString::fromUtf8(c.texte));
        // Setting the text is enough to refresh the list: no key or button follows, and the result
        // is read at once.
        EXPECT_EQ(Codes(f), c.attendus);
        // The boxes are emptied between cases so that one search does not narrow the next:
        // "martin" left in the name box could hide CL001 from the "750" case, which expects both
        // customers.
        if (c.edit)
            c.edit->clear();
    }
    // Checked once after the loop, so a message shown by one of the cases, such as an SQL error on
    // an apostrophe, fails the test here.
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Liste, TheGridShowsDocumentsStateAndRegistration)
{
    // CL001 gets two documents and the status OK, CL002 the status KO and no document, CL003
    // neither. These give the three expected rows below.
    sql(QStringLiteral("INSERT INTO DOCUMENTS (ID, CLI_CODE) VALUES (1, 'CL001')"));
    sql(QStringLiteral("INSERT INTO DOCUMENTS (ID, CLI_CODE) VALUES (2, 'CL001')"));
    sql(QStringLiteral("INSERT INTO CLI_SAP (CLI_CODE, STATUT_DP) VALUES ('CL001', 'OK')"));
    sql(QStringLiteral("INSERT INTO CLI_SAP (CLI_CODE, STATUT_DP) VALUES ('CL002', 'KO')"));
    TFrmClients f;
    f.show();
    // The default view leaves out the inactive CL003, whose row is the third one compared.
    f.RgClient->button(0)->click();
    const QAbstractItemModel& m = *f.DbgClient->model();
    QStringList titres;
    for (int c = 0; c < m.columnCount(); ++c)
        if (!f.DbgClient->isColumnHidden(c))
            titres << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titres,
        (QStringList{QStringLiteral("Code Client"), QStringLiteral("Raison Sociale"), QStringLiteral("Catégorie"), QStringLiteral("Code Postal"),
            QStringLiteral("Commune"), QStringLiteral("Prospect"), QStringLiteral("Rappel"), QStringLiteral("Docs."), QStringLiteral("Actif")}));
    struct Ligne {
        const char* docs;
        Qt::CheckState actif;
        QColor couleur;
    };
    // A customer registered as OK is green and one marked KO is red. Without a CLI_SAP row the
    // model gives no colour, which reads back as an invalid QColor().
    const Ligne attendues[] = {{"2", Qt::Checked, QColor(Qt::darkGreen)}, {"0", Qt::Checked, QColor(Qt::red)}, {"0", Qt::Unchecked, QColor()}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // These are model columns, not positions on screen: 7 is "Docs." and 8 is "Actif",
        // counting from 0.
        EXPECT_EQ(m.data(m.index(r, 7)).toString(), QString::fromLatin1(attendues[r].docs));
        EXPECT_EQ(m.data(m.index(r, 8), Qt::CheckStateRole).toInt(), int(attendues[r].actif));
        EXPECT_EQ(m.data(m.index(r, 0), Qt::ForegroundRole).value<QColor>(), attendues[r].couleur);
    }
}

TEST_F(Liste, EachColumnShowsItsHeadingAndItsLongestValueInFull)
{
    // One customer gathers a long name, a long town, a reminder and a document, so the columns are
    // measured with something to show.
    client(QStringLiteral("CL004"), QStringLiteral("Coopérative des menuisiers et ébénistes de Loire-Atlantique"));
    sql(QStringLiteral("UPDATE CLI_ADR_SIEGE SET CLI_VILLE = 'SAINT-SEBASTIEN-SUR-LOIRE' WHERE CLI_CODE = 'CL004'"));
    sql(QStringLiteral("INSERT INTO CLI_NOTES (CLI_CODE, CLI_NOTE_RAPPEL, CLI_NOTE_DATE_ECHEANCE) VALUES ('CL004', 'T', '2026-03-10')"));
    sql(QStringLiteral("INSERT INTO DOCUMENTS (ID, CLI_CODE) VALUES (1, 'CL004')"));
    TFrmClients f;
    f.show();
    // Fatal, because the widths checked next prove nothing unless the long values of CL004 are
    // loaded in the list.
    ASSERT_EQ(Codes(f), L({"CL001", "CL002", "CL004"}));
    // The two registration boxes stay hidden.
    VerifierColonnes(*f.DbgClient,
        {{QStringLiteral("Code Client"), -1}, {QStringLiteral("Raison Sociale"), -1}, {QStringLiteral("Catégorie"), -1},
            {QStringLiteral("Code Postal"), -1}, {QStringLiteral("Commune"), -1}, {QStringLiteral("Prospect"), -1}, {QStringLiteral("Rappel"), -1},
            {QStringLiteral("Docs."), -1}, {QStringLiteral("Actif"), -1}, {QString(), 0}, {QString(), 0}});
    // "Modifier      code client" and the other captions of the column of buttons too.
    EXPECT_EQ(LegendesCoupees(f), QStringList());
}

TEST_F(Liste, AnEmptyListLeavesOnlyCreateAndCloseOn)
{
    TFrmClients f;
    f.show();
    // With customers listed the button is on, so finding it off further down can be put down to
    // the empty list.
    EXPECT_TRUE(f.BtnModifier->isEnabled());
    // No customer has this text in its name, so the list becomes empty while the window stays
    // open.
    f.EdRechRaisoc->setText(QStringLiteral("personne"));
    for (QPushButton* b : {f.BtnModifier, f.BtnSupprimer, f.BtnEnvoiMail, f.BtnHisto, f.BtnDetailVente, f.BtnExport, f.BtnModifierCodeArt, f.BtnSuivi,
             f.BtnNumeriser, f.BtnInfoCompl, f.BtnActiver, f.BtnCalcDistance, f.Navigation->BtnFirst, f.Navigation->BtnLast})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // An action can be triggered from a menu or a shortcut as well as from its button, so its own
    // state is checked too.
    EXPECT_FALSE(f.ActModifier->isEnabled());
    EXPECT_FALSE(f.ActSupprimer->isEnabled());
    EXPECT_TRUE(f.BtnNouveau->isEnabled());
    EXPECT_TRUE(f.BtnFermer->isEnabled());
}

TEST_F(Liste, TheExportMenuOpensTheContactExportWhenTheProgramGaveIt)
{
    {
        // Built while no export function is set. The second half creates a new window rather than
        // reusing this one, so the test does not require an open window to notice that the
        // function has arrived.
        TFrmClients f;
        EXPECT_FALSE(f.findChild<QAction*>(QStringLiteral("ActExportContact"))->isEnabled());
    }
    int ouvertures = 0;
    Fenetres::ExporterContactsClients = [&ouvertures] { ++ouvertures; };
    {
        TFrmClients f;
        f.show();
        QAction* exportContacts = f.findChild<QAction*>(QStringLiteral("ActExportContact"));
        EXPECT_TRUE(exportContacts->isEnabled());
        exportContacts->trigger();
    }
    // The function is global and holds a reference to the local counter, so it must be removed
    // before the test ends. The next test that expects the entry to be off also needs it empty.
    Fenetres::ExporterContactsClients = nullptr;
    EXPECT_EQ(ouvertures, 1);
}

TEST_F(Liste, TheHistoryAndTheStatisticsTakeTheCurrentCustomerToTheirWindows)
{
    QStringList appels;
    // Notes the code received as an argument and the one read from the module. Both must be CL002,
    // which shows that the module was still on the right row when the window was asked for.
    Fenetres::HistoriqueClient = [&appels](QWidget*, TMdClient& Module, const QString& Code, const QString& Nom) {
        appels << QStringLiteral("historique %1 %2 %3").arg(Code, Nom, Module.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString());
    };
    Fenetres::StatistiquesClient = [&appels](QWidget*, TMdClient& Module) {
        appels << QStringLiteral("statistiques ") + Module.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    };
    {
        TFrmClients f;
        f.show();
        // Moves off the first row, so that a window wrongly given the first customer would show
        // CL001. The last row is CL002 since the inactive CL003 is not listed.
        ClickButton(f.Navigation, QStringLiteral("BtnLast"));
        ClickButton(&f, QStringLiteral("BtnHisto"));
        ClickButton(&f, QStringLiteral("BtnDetailVente"));
    }
    // Both functions write to the local list by reference and would outlive it if they stayed in
    // place.
    Fenetres::HistoriqueClient = nullptr;
    Fenetres::StatistiquesClient = nullptr;
    EXPECT_EQ(appels, (QStringList{QStringLiteral("historique CL002 Boulangerie Martin CL002"), QStringLiteral("statistiques CL002")}));
}

TEST_F(Liste, TheDocumentsMenuTakesTheCurrentCustomerToItsWindows)
{
    TFenetresDocuments documents;
    TFrmClients f;
    f.show();
    ASSERT_TRUE(f.Module->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL002")));
    EXPECT_TRUE(f.BtnNumeriser->isEnabled());
    // The third action is refused at this point because CL002 has no document yet: it gives the
    // error checked next and opens nothing.
    for (const char* action : {"ActNumeriser", "ActRattacher", "ActVisualiser"})
        f.findChild<QAction*>(QString::fromLatin1(action))->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun document rattaché à ce client")});
    // Written straight to the database without reopening the list, so the second attempt has to
    // notice a document that was not there when the list was read.
    sql(QStringLiteral("INSERT INTO DOCUMENTS (CLI_CODE, DF_TYPE, DF_NUM) VALUES ('CL002', 3, 'FA0001')"));
    f.findChild<QAction*>(QStringLiteral("ActVisualiser"))->trigger();
    // "visualiser" appears once for two attempts, which confirms that the refused one never
    // reached the window.
    EXPECT_EQ(documents.Appels,
        (QStringList{
            QStringLiteral("numeriser 0 CL002 0 0 0"), QStringLiteral("rattacher 0 CL002 0 0 0"), QStringLiteral("visualiser 0 CL002 0 0 0")}));
    // The list was read again on the same customer.
    EXPECT_EQ(f.Module->TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString(), QStringLiteral("CL002"));
}

TEST_F(Liste, ACustomerWithAnySalesDocumentIsKeptAndAnUnusedOneGoesWithItsRows)
{
    // The message speaks of invoices, but a single FACTDEV row of type DV is enough to keep the
    // customer.
    sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, CLI_CODE) VALUES ('DV0001', 'DV', 'CL001')"));
    contact(QStringLiteral("CL002"), QStringLiteral("Paul"), QStringLiteral("paul@martin.fr"));
    TFrmClients f;
    f.show();
    f.Module->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL001"));
    f.ActSupprimer->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Ce client est utilisé dans une ou plusieurs factures,<B> Suppression Impossible</B>")});
    // The row is counted in the database as well, since the message alone would not prove that
    // nothing was deleted.
    EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From CLIENT Where CLI_CODE = 'CL001'")).toInt(), 1);

    // The refusal must be forgotten first, or the check that the second deletion shows no message
    // would fail on it.
    messages.clear();
    f.Module->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL002"));
    f.ActSupprimer->trigger();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(Codes(f), L({"CL001"}));
    // The contact added above must go too, as must the address rows; a row left behind would
    // belong to a customer that no longer exists.
    for (const char* table : {"CLIENT", "CLI_ADR", "CLI_ADR_SIEGE", "CONTACT_CLIENT"})
        EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From %1 Where CLI_CODE = 'CL002'").arg(QString::fromLatin1(table))).toInt(), 0) << table;
}

TEST_F(Liste, TheDeletionQuestionIsAskedWhenTheSettingWantsIt)
{
    ParamGeneraux->SetOpeConfSupp(true);
    TFrmClients f;
    f.show();
    // The answer has to be prepared before the action, which asks its question while it runs.
    // false declines, and both customers must then remain.
    messages.answer(false);
    f.ActSupprimer->trigger();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Confirmez-vous la suppression de ce client ?")});
    EXPECT_EQ(Codes(f), L({"CL001", "CL002"}));
}

TEST_F(Liste, AnInactivatedCustomerLeavesTheActiveView)
{
    TFrmClients f;
    f.show();
    // No row is chosen first: the button acts on the current customer, CL001 at the opening.
    f.BtnActiver->click();
    EXPECT_EQ(Codes(f), L({"CL002"}));
    EXPECT_EQ(valeur(QStringLiteral("Select ACTIF From CLIENT Where CLI_CODE = 'CL001'")).toString(), QStringLiteral("F"));
    // The inactive view now holds CL001 and CL003, hence the search for CL003. The same button
    // then works the other way and turns "F" into "T".
    f.RgClient->button(2)->click();
    f.Module->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL003"));
    f.BtnActiver->click();
    EXPECT_EQ(valeur(QStringLiteral("Select ACTIF From CLIENT Where CLI_CODE = 'CL003'")).toString(), QStringLiteral("T"));
}

TEST_F(Liste, TheMailingReachesTheListedCustomersInBlindCopies)
{
    // Takes the place of the mail program: its path goes into the settings before the click, and
    // it gives back the arguments it was started with.
    const ProgrammeFactice xdgEmail;
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammeMail"), xdgEmail.chemin());
    // Of these four contacts two must be written to. Bruno has no address, and Zoé belongs to
    // CL003, which is not in the active list.
    contact(QStringLiteral("CL001"), QStringLiteral("Anne"), QStringLiteral("anne@atelier.fr"));
    contact(QStringLiteral("CL001"), QStringLiteral("Bruno"), QString());
    contact(QStringLiteral("CL002"), QStringLiteral("Paul"), QStringLiteral("paul@martin.fr"));
    contact(QStringLiteral("CL003"), QStringLiteral("Zoé"), QStringLiteral("zoe@ancien.fr"));
    TFrmClients f;
    f.show();
    f.EdRechCP->setText(QStringLiteral("75"));
    // true sends to the whole list, false to the selected customer alone.
    messages.answer(true);
    f.BtnEnvoiMail->click();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // Each address has its own --bcc and none is a visible recipient, so the customers do not see
    // one another's addresses.
    EXPECT_EQ(xdgEmail.arguments(),
        (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Mailing client"), QStringLiteral("--bcc"),
            QStringLiteral("anne@atelier.fr"), QStringLiteral("--bcc"), QStringLiteral("paul@martin.fr")}));

    // The selected customer alone: one without an address has no recipient.
    f.EdRechRaisoc->setText(QStringLiteral("atelier"));
    // Anne's address is removed, so CL001 has no contact left that can be written to.
    sql(QStringLiteral("UPDATE CONTACT_CLIENT SET CLI_MAIL = NULL WHERE CLI_CODE = 'CL001'"));
    messages.clear();
    messages.answer(false);
    f.BtnEnvoiMail->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun destinataire trouvé")});

    Entreprise->SetEntMail(QString());
    // Brings CL002 back into the list. Paul still has his address, so the refusal that follows
    // comes from the missing sender and not from a lack of recipients.
    f.EdRechRaisoc->clear();
    messages.clear();
    messages.answer(true);
    f.BtnEnvoiMail->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral(
            "Vous devez paramétrer votre adresse courriel dans le paramétrage de l'application afin de pouvoir envoyer des mailings")});
}

TEST_F(Liste, TheCustomerFileHoldsThirtyThreeFieldsAndSevenPerContactAndReadsBackWhole)
{
    contact(QStringLiteral("CL001"), QStringLiteral("Anne"), QStringLiteral("anne@atelier.fr"));
    contact(QStringLiteral("CL001"), QStringLiteral("Bruno; fils"), QStringLiteral("bruno@atelier.fr"));
    // The name holds the separator, quotes and a line break, the three things that force a CSV
    // field to be quoted and its inner quotes to be doubled. CLI_ADR_F = 1 gives the "Oui" read at
    // field 24.
    sql(QStringLiteral("UPDATE CLIENT SET CLI_RAISOC = :N, CLI_ADR_F = 1 WHERE CLI_CODE = 'CL002'"),
        {{QStringLiteral("N"), QStringLiteral("Martin; \"père\"\r\net fils")}});
    // The "œ" exists in Windows-1252 but not in Latin-1, so this street tells the two encodings
    // apart.
    sql(QStringLiteral("UPDATE CLI_ADR_SIEGE SET ADR_INCONNUE = 'T', CLI_ADR1 = 'Rue Gît-le-Cœur' WHERE CLI_CODE = 'CL001'"));
    TFrmClients f;
    f.show();
    // Every state is shown so that CL003 is written as well: one heading record and three
    // customers make the four expected.
    f.RgClient->button(0)->click();
    f.EdRechCP->setText(QStringLiteral("75"));
    const QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("clients.csv"));
    QString erreur;
    ASSERT_TRUE(EcrireFichierClients(*f.Module, fichier, QLatin1Char(';'), erreur)) << erreur.toStdString();

    const QStringList lignes = LuParPython(fichier, QStringLiteral(";"));
    // Counts records and not lines, so the line break inside Martin's name must not add one. Fatal
    // because the records are then read by index.
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("33|Code client|Raison sociale|SIRET|Num TVA intra|Adr. siège inconnue|")));
    EXPECT_TRUE(lignes[0].endsWith(
        QStringLiteral("|Adresse livraison Code postal forcé|Adresse livraison code postal|Adresse livraison ville|Adresse livraison pays")));
    const QStringList atelier = lignes[1].split(QLatin1Char('|'));
    // 33 customer fields and two contacts of 7 fields each: 33 + 2 × 7 = 47. The heading stays at
    // 33, as the contact fields have no titles.
    EXPECT_EQ(atelier[0], QStringLiteral("47"));
    EXPECT_EQ(atelier.mid(1, 7),
        (QStringList{
            QStringLiteral("CL001"), QStringLiteral("L'Atelier du Bois"), {}, {}, QStringLiteral("Oui"), QStringLiteral("Rue Gît-le-Cœur"), {}}));
    // Index 0 holds the count and 1 to 33 the customer, so the contacts start at 34, seven fields
    // each. "Bruno; fils" comes back as one field despite its semicolon.
    EXPECT_EQ(atelier.mid(34),
        (QStringList{QStringLiteral("1"), QStringLiteral("Anne"), {}, QStringLiteral("anne@atelier.fr"), QStringLiteral("612345678"), {}, {},
            QStringLiteral("1"), QStringLiteral("Bruno; fils"), {}, QStringLiteral("bruno@atelier.fr"), QStringLiteral("612345678"), {}, {}}));
    const QStringList martin = lignes[2].split(QLatin1Char('|'));
    EXPECT_EQ(martin[0], QStringLiteral("33"));
    EXPECT_EQ(martin[2], QStringLiteral("Martin; \"père\"<CRLF>et fils"));
    // No billing row: empty fields and "Non"; another delivery address: "Oui".
    EXPECT_EQ(martin.mid(14, 3), (QStringList{QStringLiteral("Non"), QStringLiteral("Non"), {}}));
    EXPECT_EQ(martin[24], QStringLiteral("Oui"));
    EXPECT_TRUE(lignes[3].startsWith(QStringLiteral("33|CL003|")));

    QFile brut(fichier);
    ASSERT_TRUE(brut.open(QIODevice::ReadOnly));
    const QByteArray octets = brut.readAll();
    // Looks at the bytes themselves: in Windows-1252 "î" is EE and "œ" is 9C, one byte each, where
    // UTF-8 would use two.
    EXPECT_TRUE(octets.contains("Rue G\xEEt-le-C\x9C"
                                "ur"));
    EXPECT_TRUE(octets.endsWith("\r\n"));
    // Four record endings and the one inside Martin's name make five.
    EXPECT_EQ(octets.count("\r\n"), 5);
}

TEST_F(Liste, TheExportCommandAsksTheSeparatorAndTheFile)
{
    const QTemporaryDir dossier;
    TFrmClients f;
    f.show();
    // Escape in the separator window: semicolons; the name gets its extension.
    OnNextModal([&](QWidget* choix) {
        // Prepared inside the first handler, before Escape closes the separator window: the export
        // goes straight on to the file dialog within the same trigger, leaving no later moment to
        // do it.
        OnNextModal([&](QWidget* dialogue) {
            auto* d = qobject_cast<QFileDialog*>(dialogue);
            ASSERT_NE(d, nullptr);
            d->selectFile(dossier.filePath(QStringLiteral("clients")));
            // accept is protected in QFileDialog, but as a slot it can still be called by name.
            QMetaObject::invokeMethod(d, "accept");
        });
        PressKey(choix, Qt::Key_Escape);
    });
    f.ActExportClient->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Export fichier client terminé")});
    QFile fichier(dossier.filePath(QStringLiteral("clients.csv")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fichier.readLine().startsWith("Code client;Raison sociale;"));

    messages.clear();
    OnNextModal([&](QWidget* choix) {
        // Giving up at the file dialog ends the export with an information message, not an error,
        // even after a separator has been chosen.
        OnNextModal([](QWidget* dialogue) { qobject_cast<QDialog*>(dialogue)->reject(); });
        ClickButton(choix, QStringLiteral("BtnVirgules"));
    });
    f.ActExportClient->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Export annulé")});
}

TEST_F(Liste, TheInformationCardShowsTheCurrentCustomerAndItsContacts)
{
    sql(QStringLiteral("UPDATE CLIENT SET CLI_SITE_WEB = 'atelier.fr', CLI_ACTIVITE = 'Menuiserie' WHERE CLI_CODE = 'CL001'"));
    sql(QStringLiteral(
        "INSERT INTO CLI_ADR_FACT (CLI_CODE, CLI_ADR1_FACT, CLI_CP_FACT, CLI_VILLE_FACT) VALUES ('CL001', '1 rue Haute', '75001', 'PARIS')"));
    sql(QStringLiteral("INSERT INTO CLI_TEL (CLI_CODE, CLI_PREF_TEL, CLI_TEL_FIXE) VALUES ('CL001', '+33', '145678901')"));
    contact(QStringLiteral("CL001"), QStringLiteral("Anne"), QStringLiteral("anne@atelier.fr"));
    contact(QStringLiteral("CL001"), QStringLiteral("Bruno"), QString());
    TFrmClients f;
    f.show();
    struct Vu {
        QStringList textes;
        QList<bool> fleches;
        int contacts = 0;
    };
    // Opens the card on one customer and brings back what it showed. The click blocks while the
    // card is open, so the values are copied by the handler, prepared beforehand, which then
    // closes the card.
    const auto voir = [&](const QString& code) {
        f.Module->TblClient.Locate(QStringLiteral("CLI_CODE"), code);
        Vu vu;
        OnNextModal([&](QWidget* modal) {
            auto* carte = qobject_cast<TFrmInfosCli*>(modal);
            ASSERT_NE(carte, nullptr);
            for (const char* nom :
                {"LblFactAdr1", "LblFactCPVille", "LblSiegeCPVille", "LblLivCPVille", "LblCLI_TEL_FIXE", "LblSiteWeb", "LblActivite"})
                vu.textes << carte->Ligne(QString::fromLatin1(nom))->text();
            // First, previous, next and last, in that order: these arrows move through the
            // contacts of the card, not through the customers.
            for (QPushButton* b : {carte->Navigation->BtnFirst, carte->Navigation->BtnPrec, carte->Navigation->BtnSuiv, carte->Navigation->BtnLast})
                vu.fleches << b->isEnabled();
            vu.contacts = carte->DbgContactCli->model()->rowCount();
            // Without this the card would stay open and the click below would not return.
            carte->BtnFermer->click();
        });
        f.BtnInfoCompl->click();
        return vu;
    };
    const Vu atelier = voir(QStringLiteral("CL001"));
    EXPECT_EQ(atelier.textes,
        (QStringList{QStringLiteral("1 rue Haute"), QStringLiteral("75001 PARIS"), QStringLiteral("75001 PARIS"), QStringLiteral("44000 NANTES"),
            QStringLiteral("+33 145678901"), QStringLiteral("atelier.fr"), QStringLiteral("Menuiserie")}));
    // Two contacts with the first one current: nothing to go back to, one to go forward to.
    EXPECT_EQ(atelier.fleches, (QList<bool>{false, false, true, true}));
    EXPECT_EQ(atelier.contacts, 2);
    const Vu martin = voir(QStringLiteral("CL002"));
    // CL002 has no billing row: both lines must be blank, not still filled with the address seen
    // for CL001.
    EXPECT_EQ(martin.textes.mid(0, 2), (QStringList{QString(), QString()}));
    EXPECT_EQ(martin.fleches, (QList<bool>{false, false, false, false}));
    EXPECT_EQ(martin.contacts, 0);
    // The global pointer must be null again once the card is closed, so that no code reaches a
    // window that is gone.
    EXPECT_EQ(FrmInfosCli, nullptr);
}
