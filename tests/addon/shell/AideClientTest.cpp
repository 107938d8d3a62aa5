// The add-on's client pickers as the user searches, sorts and chooses in them.

#include "CadreComplement.h"
#include "ComplementFixture.h"
#include "FAideClient.h"
#include "FAideClientSAPDDE.h"
#include "ModalDriver.h"
#include "UClassesComplement.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// The six customers each differ from a plain registered one in a single trait, so the codes a
// picker lists tell which filter acted. C0002 has a blocked-looking state, C0003 has none, C0004
// is the one counted as unregistered, C0005 has no address row and C0006 is inactive. Changing a
// row here shifts the expected lists of every test below.
struct AideClient : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be checked
        // here before rows are inserted into a database that may not be ready.
        if (HasFatalFailure())
            return;
        // code, name, postcode, town, service identifier, account state, active
        client("C0001", "Jeanne d'Arc", "44000", "Nantes", "urssaf-1", "OK", "T");
        client("C0002", "Dupont", "49100", "Angers", "urssaf-2", "KO", "T");
        client("C0003", "Martin", "44300", "Nantes", "urssaf-3", nullptr, "T");
        client("C0004", "Durand", "85000", "La Roche", "", "KO", "T");
        client("C0005", "Sans adresse", nullptr, nullptr, "urssaf-5", "OK", "T");
        client("C0006", "Inactif", "44000", "Nantes", "urssaf-6", "OK", "F");
    }
    // Writes one customer over up to three tables joined by CLI_CODE. A null CP means no CLI_ADR
    // row at all, which is how C0005 comes to be without address.
    void client(const char* Code, const char* Nom, const char* CP, const char* Ville, const char* Id, const char* Etat, const char* Actif)
    {
        const QString code = QString::fromLatin1(Code);
        inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("CLI_RAISOC"), QString::fromUtf8(Nom)}});
        if (CP)
            inserer(QStringLiteral("CLI_ADR"),
                {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("CLI_CP"), QString::fromLatin1(CP)},
                    {QStringLiteral("CLI_VILLE"), QString::fromLatin1(Ville)}});
        // A null Etat becomes an invalid QVariant, hence a NULL state, which the colour test tells
        // apart from both OK and KO.
        inserer(QStringLiteral("CLI_SAP"),
            {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("ID_CLIENT_URSSAF"), QString::fromLatin1(Id)},
                {QStringLiteral("STATUT_DP"), Etat ? QVariant(QString::fromLatin1(Etat)) : QVariant()},
                {QStringLiteral("ACTIF"), QString::fromLatin1(Actif)}});
    }
    // The codes the grid lists, in its order.
    static QStringList codes(QWidget* w)
    {
        // Reads the model behind the grid rather than painted cells, so rows scrolled out of sight
        // count too. Column 0 holds the code.
        const QAbstractItemModel* modele = Control<QTableView>(w, QStringLiteral("DbgListe"))->model();
        QStringList liste;
        for (int r = 0; r < modele->rowCount(); ++r)
            liste << modele->index(r, 0).data().toString();
        return liste;
    }
    static QVariant couleur(QWidget* w, int Ligne)
    {
        // Column 1 is the name. The QVariant is invalid when the model gives no colour of its own,
        // so callers test isValid() before thinking of a colour.
        return Control<QTableView>(w, QStringLiteral("DbgListe"))->model()->index(Ligne, 1).data(Qt::ForegroundRole);
    }
};

TEST_F(AideClient, TheSearchFieldsAndTheRegistrationChoiceNarrowTheList)
{
    struct Cas {
        const char* champ;
        const char* texte;
        int inscription;
        QStringList attendus;
    };
    // Each case is a field, its text, the index in the registration box (0 all, 1 registered, 2
    // not registered) and the codes left. Case is ignored, the apostrophe of d'arc must reach the
    // query intact, blanks alone filter nothing, and % is an ordinary character that no town
    // contains. "440" keeps 44000 but not 44300. C0005 is absent even from the unfiltered list,
    // having no address.
    const Cas cas[] = {
        {"EdRechCode", "", 0, {"C0001", "C0002", "C0003", "C0004", "C0006"}},
        {"EdRechRaisoc", "d'arc", 0, {"C0001"}},
        {"EdRechRaisoc", "DU", 0, {"C0002", "C0004"}},
        {"EdRechCode", "c000", 1, {"C0001", "C0002", "C0003", "C0006"}},
        {"EdRechCode", "   ", 2, {"C0004"}},
        {"EdRechCP", "440", 0, {"C0001", "C0006"}},
        {"EdRechVille", "NANTES", 1, {"C0001", "C0003", "C0006"}},
        {"EdRechVille", "%", 0, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " " + c.texte);
        QStringList lus;
        // The script is set before SelectClient because that call blocks until the dialog closes.
        // Capturing by reference holds, since the script runs inside the call, while c and lus are
        // still alive.
        OnNextModal(QStringLiteral("FrmAideClient"), [&](QWidget* w) {
            Control<QComboBox>(w, QStringLiteral("CbInscription"))->setCurrentIndex(c.inscription);
            TypeText(w, QString::fromLatin1(c.champ), QString::fromUtf8(c.texte));
            lus = codes(w);
            // Leaving by Escape ends the dialog without a choice, hence the false expected from
            // SelectClient.
            PressKey(w, Qt::Key_Escape);
        });
        QString code, nom;
        EXPECT_FALSE(Complement::SelectClient(code, nom));
        EXPECT_EQ(lus, c.attendus);
    }
}

TEST_F(AideClient, ARegisteredCustomerShowsItsAccountStateInColour)
{
    OnNextModal(QStringLiteral("FrmAideClient"), [](QWidget* w) {
        // The colours are read by row number, so the order is settled first: row 0 is C0001 (OK),
        // 1 is C0002 (KO), 2 is C0003 (no state) and 3 is C0004 (KO, but unregistered).
        ASSERT_EQ(codes(w), (QStringList{"C0001", "C0002", "C0003", "C0004", "C0006"}));
        EXPECT_EQ(couleur(w, 0).value<QColor>(), QColor(Qt::darkGreen));
        EXPECT_EQ(couleur(w, 1).value<QColor>(), QColor(Qt::red));
        // Registered without state; not registered whatever its state.
        EXPECT_FALSE(couleur(w, 2).isValid());
        EXPECT_FALSE(couleur(w, 3).isValid());
        // Column 4 is the registration check box: empty for C0004, ticked for C0001.
        EXPECT_EQ(Control<QTableView>(w, QStringLiteral("DbgListe"))->model()->index(3, 4).data(Qt::CheckStateRole), Qt::Unchecked);
        EXPECT_EQ(Control<QTableView>(w, QStringLiteral("DbgListe"))->model()->index(0, 4).data(Qt::CheckStateRole), Qt::Checked);
        PressKey(w, Qt::Key_Escape);
    });
    QString code, nom;
    Complement::SelectClient(code, nom);
}

TEST_F(AideClient, AClickOnAColumnTitleSortsDescendingThenAscending)
{
    OnNextModal(QStringLiteral("FrmAideClient"), [](QWidget* w) {
        QHeaderView* titres = Control<QTableView>(w, QStringLiteral("DbgListe"))->horizontalHeader();
        // A header takes its mouse events on its viewport. Five pixels past the left edge of
        // section 1 lands in the name title, clear of the handle that resizes it.
        QTest::mouseClick(titres->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(titres->sectionViewportPosition(1) + 5, 5));
        // By name this reads Martin, Jeanne d'Arc, Inactif, Durand, Dupont: the first click gives
        // the descending order, the second the exact reverse.
        EXPECT_EQ(codes(w), (QStringList{"C0003", "C0001", "C0006", "C0004", "C0002"}));
        QTest::mouseClick(titres->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(titres->sectionViewportPosition(1) + 5, 5));
        EXPECT_EQ(codes(w), (QStringList{"C0002", "C0004", "C0006", "C0001", "C0003"}));
        PressKey(w, Qt::Key_Escape);
    });
    QString code, nom;
    Complement::SelectClient(code, nom);
}

TEST_F(AideClient, TheRowUnderTheCursorIsChosenAndAnEmptyListIsACancel)
{
    OnNextModal(QStringLiteral("FrmAideClient"), [](QWidget* w) {
        auto* grille = Control<QTableView>(w, QStringLiteral("DbgListe"));
        grille->setFocus();
        // Row 1 is C0002, not the row the list starts on, so the result shows that the cursor
        // decides.
        grille->setCurrentIndex(grille->model()->index(1, 0));
        QTest::keyClick(grille, Qt::Key_Return);
    });
    // Both start with a marker value, so the checks below prove that they were overwritten.
    QString code = QStringLiteral("avant"), nom = QStringLiteral("avant");
    EXPECT_TRUE(Complement::SelectClient(code, nom));
    EXPECT_EQ(code, QStringLiteral("C0002"));
    EXPECT_EQ(nom, QStringLiteral("Dupont"));

    OnNextModal(QStringLiteral("FrmAideClient"), [](QWidget* w) {
        TypeText(w, QStringLiteral("EdRechRaisoc"), QStringLiteral("zzz"));
        // Validating while no row matches "zzz" must count as a cancel: the call returns false and
        // code keeps C0002 from the first choice.
        ClickMenuItem(w, QStringLiteral("VALIDER"));
    });
    EXPECT_FALSE(Complement::SelectClient(code, nom));
    EXPECT_EQ(code, QStringLiteral("C0002"));
}

TEST_F(AideClient, ClosingTheSideMenuGivesItsRoomToTheNameAndTheFieldsStayOverTheirColumns)
{
    OnNextModal(QStringLiteral("FrmAideClient"), [](QWidget* w) {
        auto* grille = Control<QTableView>(w, QStringLiteral("DbgListe"));
        auto* contenu = Control<QWidget>(w, QStringLiteral("Contenu"));
        // Expected widths are design pixels times the screen ratio, cut to an integer. The cast
        // has to match the one the window uses, or a fractional ratio puts them one pixel apart.
        const int nom = int(249 * RatioLEcran);
        const int gain = int(140 * RatioLEcran);
        // Where each field stands against its column's left edge, in the window.
        const auto ecarts = [&] {
            // Applies any pending layout first; otherwise the positions read could date from
            // before the menu moved.
            contenu->layout()->activate();
            std::vector<int> e;
            int colonne = 0;
            // Both sides are mapped to the window, and the grid is measured from its viewport so
            // that its frame does not count as an offset.
            const int grilleX = grille->viewport()->mapTo(w, QPoint(0, 0)).x();
            for (const char* champ : {"EdRechCode", "EdRechRaisoc", "EdRechCP", "EdRechVille"}) {
                const int x = Control<QWidget>(w, QString::fromLatin1(champ))->mapTo(w, QPoint(0, 0)).x();
                // Zero means that the field starts exactly where its column does. The fields are
                // listed in column order, which colonne++ relies on.
                e.push_back(x - grilleX - grille->horizontalHeader()->sectionViewportPosition(colonne++));
            }
            return e;
        };
        const std::vector<int> alignes{0, 0, 0, 0};
        struct Etape {
            const char* quoi;
            bool cliquer;
            const char* recherche;
            int largeurNom;
        };
        // A search reopens the list: the widths stay.
        for (const Etape& e : {Etape{"opened", false, "", nom}, Etape{"menu closed", true, "", nom + gain},
                 Etape{"menu closed, then a search", false, "u", nom + gain}, Etape{"menu open again", true, "u", nom}}) {
            SCOPED_TRACE(e.quoi);
            if (e.cliquer) {
                QTest::mouseClick(Control<QLabel>(w, QStringLiteral("imgMenu")), Qt::LeftButton);
                // The menu's target follows from the name's: the name is at its base width only
                // while the menu is open.
                const int menu = e.largeurNom == nom ? TCadreComplement::LargeurOuverte : TCadreComplement::LargeurCompacte;
                // The menu may take time to reach its width, so events are run until it does, for
                // ten seconds at most.
                EXPECT_TRUE(QTest::qWaitFor([&] { return Control<QWidget>(w, QStringLiteral("SV"))->width() == menu; }, 10000));
            }
            TypeText(w, QStringLiteral("EdRechRaisoc"), QString::fromLatin1(e.recherche));
            EXPECT_EQ(grille->columnWidth(0), int(71 * RatioLEcran));
            EXPECT_EQ(grille->columnWidth(1), e.largeurNom);
            EXPECT_EQ(grille->columnWidth(2), int(90 * RatioLEcran));
            EXPECT_EQ(Control<QWidget>(w, QStringLiteral("EdRechRaisoc"))->width(), e.largeurNom);
            EXPECT_EQ(ecarts(), alignes);
        }
        PressKey(w, Qt::Key_Escape);
    });
    QString code, nom;
    EXPECT_FALSE(Complement::SelectClient(code, nom));
}

TEST_F(AideClient, ThePaymentRequestPickerListsTheActiveRegisteredCustomersTheSettingsAllow)
{
    // With T the account state does not matter, so C0002 (KO) and C0003 (none) are listed; with F
    // only those in state OK remain, C0001 and C0005. C0004 is in neither list.
    struct Cas {
        const char* autoriser;
        QStringList attendus;
    };
    // An inactive customer is never listed; one without address is.
    const Cas cas[] = {{"T", {"C0001", "C0002", "C0003", "C0005"}}, {"F", {"C0001", "C0005"}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.autoriser);
        sql(QStringLiteral("UPDATE SAP_PARAM SET SAP_AUTORISER_ACCES = :A"), {{QStringLiteral("A"), QString::fromLatin1(c.autoriser)}});
        QStringList lus;
        OnNextModal(QStringLiteral("FrmAideClientSAPDDE"), [&](QWidget* w) {
            lus = codes(w);
            auto* grille = Control<QTableView>(w, QStringLiteral("DbgListe"));
            EXPECT_EQ(grille->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Code client"));
            // visualRect answers in viewport coordinates, so the clicks go to the viewport as
            // well.
            const QPoint ligne = grille->visualRect(grille->model()->index(0, 1)).center();
            QTest::mouseClick(grille->viewport(), Qt::LeftButton, Qt::NoModifier, ligne);
            // No key is pressed afterwards: the double click itself must choose the row and close
            // the dialog. Row 0 is C0001 under both settings.
            QTest::mouseDClick(grille->viewport(), Qt::LeftButton, Qt::NoModifier, ligne);
        });
        QString code, nom;
        EXPECT_TRUE(Complement::SelectClientSAPDDE(code, nom));
        EXPECT_EQ(code, QStringLiteral("C0001"));
        EXPECT_EQ(lus, c.attendus);
    }
}

} // namespace
