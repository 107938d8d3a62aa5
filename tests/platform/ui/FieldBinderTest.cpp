/*
 * Drives real Qt controls with simulated keys, clicks and focus moves, and checks what a field
 * binder carries between them and an in-memory dataset. The fixture fills the dataset, attaches it
 * to a data source and binds the controls by field name. Data then flows both ways: moving the
 * cursor refreshes the controls, while user input puts the dataset in edit mode and writes the
 * field. Check boxes and list choices write at once; text waits for leaving, Enter, Post or
 * UpdateRecord. Refusals are read back from the scripted messages. The window must be active
 * before a test starts, since the focus rules depend on it.
 */
#include "ClientDataSet.h"
#include "DataSource.h"
#include "FieldBinder.h"
#include "ImpressionQt.h"
#include "ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Two customers in memory, and a card whose controls are bound to them.
struct Card : testing::Test {
    ScriptedMessages messages;
    TClientDataSet clients;
    TDataSource source;
    // Must be declared before the controls: their initializers call add(), which takes this window
    // as parent.
    QWidget window;
    QLineEdit* edCode = add<QLineEdit>(QStringLiteral("EdCode"));
    QLineEdit* edQte = add<QLineEdit>(QStringLiteral("EdQte"));
    QCheckBox* cbxActif = add<QCheckBox>(QStringLiteral("CbxActif"));
    QComboBox* cbxVille = add<QComboBox>(QStringLiteral("CbxVille"));
    QPlainTextEdit* edNote = add<QPlainTextEdit>(QStringLiteral("EdNote"));
    QTextEdit* edMention = add<QTextEdit>(QStringLiteral("EdMention"));
    QLabel* lblCode = add<QLabel>(QStringLiteral("LblCode"));
    // Bound to no field; it only gives the focus somewhere to go when a bound control is left.
    QLineEdit* edAutre = add<QLineEdit>(QStringLiteral("EdAutre"));
    // Declared last, so it is destroyed first, while the controls, the source and the dataset it
    // works with still exist.
    TFieldBinder binder{&source};

    // The window owns the widget through Qt's parent link, so the pointers kept by the fixture are
    // never deleted by hand.
    template <typename W> W* add(const QString& name)
    {
        auto* w = new W(&window);
        w->setObjectName(name);
        return w;
    }

    void SetUp() override
    {
        clients.AddField(QStringLiteral("CODE"), ftString, 10);
        clients.AddField(QStringLiteral("QTE"), ftInteger);
        clients.AddField(QStringLiteral("ACTIF"), ftString, 1);
        clients.AddField(QStringLiteral("VILLE"), ftString, 30);
        clients.AddField(QStringLiteral("NOTE"), ftMemo);
        clients.AddField(QStringLiteral("MENTION"), ftMemo);
        clients.CreateDataSet();
        addClient(QStringLiteral("CL001"), 3, QStringLiteral("T"), QStringLiteral("Lyon"), QStringLiteral("Bon client"));
        addClient(QStringLiteral("CL002"), 7, QStringLiteral("F"), QStringLiteral("Nantes"), QStringLiteral("Relancer"));
        clients.MergeChangeLog();
        // Appending leaves the cursor on CL002; the tests start from CL001.
        clients.First();
        source.SetDataSet(&clients);

        // The list has to be filled before Bind: this combo is not editable, so it can only show a
        // town it already lists.
        cbxVille->addItems({QStringLiteral("Lyon"), QStringLiteral("Nantes"), QStringLiteral("Paris")});
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            layout->addWidget(w);
        binder.Bind(edCode, QStringLiteral("CODE"));
        binder.Bind(edQte, QStringLiteral("QTE"));
        binder.Bind(cbxActif, QStringLiteral("ACTIF"));
        binder.Bind(cbxVille, QStringLiteral("VILLE"));
        binder.Bind(edNote, QStringLiteral("NOTE"));
        binder.Bind(edMention, QStringLiteral("MENTION"));
        // CODE is bound twice, to an edit and to a label, so one field has to feed several
        // controls.
        binder.Bind(lblCode, QStringLiteral("CODE"));
        window.show();
        window.activateWindow();
        // Qt gives keyboard focus only inside an active window. The fatal assertion keeps the test
        // body from running without it, where focus checks would fail for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // MENTION is not set, so the rich text edit starts empty on both records.
    void addClient(const QString& code, int qte, const QString& actif, const QString& ville, const QString& note)
    {
        clients.Append();
        clients.FieldByName(QStringLiteral("CODE")).SetAsString(code);
        clients.FieldByName(QStringLiteral("QTE")).SetAsInteger(qte);
        clients.FieldByName(QStringLiteral("ACTIF")).SetAsString(actif);
        clients.FieldByName(QStringLiteral("VILLE")).SetAsString(ville);
        clients.FieldByName(QStringLiteral("NOTE")).SetAsString(note);
        clients.Post();
    }

    // Returns the dataset's own field by reference, so a test can also set its handlers and its
    // ReadOnly flag.
    TField& field(const char* name) { return clients.FieldByName(QString::fromLatin1(name)); }

    // Goes through key events as a user would, with the old text selected so that the first key
    // replaces it: "3" retyped as "12" gives "12", not "312".
    void retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The focus reason matters: Tab counts as leaving the field, whereas a popup reason does not.
    void leave() { edAutre->setFocus(Qt::TabFocusReason); }
    // Aims near the left edge, where the tick mark is drawn, because the layout can make the
    // widget wider than its clickable part.
    void click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
};

} // namespace

TEST_F(Card, ControlsShowTheCurrentRecordAndFollowScrolling)
{
    // Reads the controls again at each call, so the same lambda serves before and after each
    // cursor move.
    const auto shown = [this] {
        return QStringList{edCode->text(), edQte->text(), cbxActif->isChecked() ? QStringLiteral("coché") : QStringLiteral("vide"),
            cbxVille->currentText(), edNote->toPlainText(), lblCode->text()};
    };
    EXPECT_EQ(shown(), (QStringList{"CL001", "3", "coché", "Lyon", "Bon client", "CL001"}));
    clients.Next();
    EXPECT_EQ(shown(), (QStringList{"CL002", "7", "vide", "Nantes", "Relancer", "CL002"}));
    // A closed dataset must blank the controls rather than leave CL002 on display.
    clients.Close();
    EXPECT_EQ(shown(), (QStringList{"", "", "vide", "", "", ""}));
}

TEST_F(Card, TypingEntersEditModeAndLeavingWritesTheField)
{
    retype(edQte, QStringLiteral("12"));
    EXPECT_EQ(clients.State(), dsEdit);
    EXPECT_EQ(field("QTE").AsInteger(), 3); // not before the field is left
    leave();
    EXPECT_EQ(field("QTE").Value(), QVariant(12));
    EXPECT_TRUE(messages.calls().empty());
    clients.Post();
    // Leaving the record and coming back reloads the edit from the posted field, so the last check
    // does not merely see the typed text.
    clients.Next();
    clients.First();
    EXPECT_EQ(edQte->text(), QStringLiteral("12"));
}

TEST_F(Card, EnterWritesAndEscapeGivesTheFieldBack)
{
    retype(edCode, QStringLiteral("CL009"));
    // Enter writes while the focus stays in the edit, so the new value cannot come from the
    // leaving path.
    QTest::keyClick(edCode, Qt::Key_Return);
    EXPECT_EQ(field("CODE").AsString(), QStringLiteral("CL009"));
    EXPECT_EQ(QApplication::focusWidget(), edCode);

    retype(edCode, QStringLiteral("XXX"));
    QTest::keyClick(edCode, Qt::Key_Escape);
    // Escape goes back to the field's present value, CL009 as written by Enter, and not to CL001
    // as first loaded.
    EXPECT_EQ(edCode->text(), QStringLiteral("CL009"));
    // Leaving after Escape must not write the abandoned XXX.
    leave();
    EXPECT_EQ(field("CODE").AsString(), QStringLiteral("CL009"));
}

TEST_F(Card, RefusedValueIsShownAndKeepsTheFocus)
{
    // Covers two ways to refuse: an exception whose text has to be shown for the check, and a
    // check that shows its own message and then aborts silently. During validation the field reads
    // as the new value.
    field("CODE").OnValidate = [](TField& f) {
        if (f.AsString().startsWith(QChar('Z')))
            throw EDatabaseError(QStringLiteral("Code réservé"));
        if (f.AsString().startsWith(QChar('Y'))) {
            MessageDlgErreur(QStringLiteral("Code interdit"));
            Abort();
        }
    };
    const struct {
        QLineEdit* edit;
        QString typed;
        QString message;
    } cases[] = {
        {edQte, QStringLiteral("12a"), QStringLiteral("'12a' n'est pas une valeur entière correcte")},
        {edCode, QStringLiteral("ZZ"), QStringLiteral("Code réservé")},
        {edCode, QStringLiteral("YY"), QStringLiteral("Code interdit")}, // said once, by the check itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each case compares the whole list of errors, so messages of the previous case must go
        // first; a message shown twice would also fail.
        messages.clear();
        retype(c.edit, c.typed);
        leave();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), c.edit);
        EXPECT_EQ(c.edit->text(), c.typed);
        // Drops the refused text. Otherwise the next case would move the focus out of an edit that
        // still refuses to be left.
        QTest::keyClick(c.edit, Qt::Key_Escape);
    }
    EXPECT_EQ(field("QTE").AsInteger(), 3);
    EXPECT_EQ(field("CODE").AsString(), QStringLiteral("CL001"));
}

TEST_F(Card, CheckBoxWritesTOrFAtOnce)
{
    // No leave() follows: a click is a complete entry, so the field changes from T to F at once.
    click(cbxActif);
    EXPECT_EQ(clients.State(), dsEdit);
    EXPECT_EQ(field("ACTIF").AsString(), QStringLiteral("F"));
    EXPECT_FALSE(cbxActif->isChecked());
    click(cbxActif);
    EXPECT_EQ(field("ACTIF").AsString(), QStringLiteral("T"));
    // Discards the edit before moving on. CL002 is stored with F, so the next click tests the
    // other direction, from F to T.
    clients.Cancel();
    clients.Next();
    EXPECT_FALSE(cbxActif->isChecked());
    click(cbxActif);
    EXPECT_EQ(field("ACTIF").AsString(), QStringLiteral("T"));

    // A refused value leaves the box as the field is.
    field("ACTIF").OnValidate = [](TField& f) {
        if (f.AsString() == QStringLiteral("F"))
            throw EDatabaseError(QStringLiteral("Un client relancé reste actif"));
    };
    // Qt has already unticked the box when the field refuses F, so the tick seen next has been put
    // back from the field.
    click(cbxActif);
    EXPECT_TRUE(cbxActif->isChecked());
    EXPECT_EQ(field("ACTIF").AsString(), QStringLiteral("T"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Un client relancé reste actif")});
}

TEST_F(Card, ComboChoiceAndMemosAreWritten)
{
    cbxVille->setFocus(Qt::TabFocusReason);
    // On a closed combo, Down selects the next item, Lyon to Nantes, and the choice is written
    // without leaving the control.
    QTest::keyClick(cbxVille, Qt::Key_Down);
    EXPECT_EQ(field("VILLE").AsString(), QStringLiteral("Nantes"));

    edNote->setFocus(Qt::TabFocusReason);
    edNote->selectAll();
    QTest::keyClicks(edNote, QStringLiteral("A rappeler"));
    // A memo behaves like an edit: the field keeps its old text until the focus goes.
    EXPECT_EQ(field("NOTE").AsString(), QStringLiteral("Bon client"));
    leave();
    EXPECT_EQ(field("NOTE").AsString(), QStringLiteral("A rappeler"));

    edMention->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edMention, QStringLiteral("Payable sous 30 jours"));
    leave();
    // The rich text edit stores its content as HTML, unlike the plain memo above.
    EXPECT_TRUE(field("MENTION").AsString().contains(QStringLiteral("<html")));
    EXPECT_TRUE(field("MENTION").AsString().contains(QStringLiteral("Payable sous 30 jours")));
    edMention->setFocus(Qt::TabFocusReason);
    edMention->selectAll();
    QTest::keyClick(edMention, Qt::Key_Delete);
    leave();
    // Qt's HTML for an empty document is not an empty string, so an emptied edit has to be
    // recognised and written as an empty field.
    EXPECT_EQ(field("MENTION").AsString(), QString());
}

TEST_F(Card, NothingIsTakenWhenTheRecordCannotChange)
{
    const struct {
        const char* why;
        std::function<void()> setUp;
    } cases[] = {
        {"no auto edit", [this] { source.AutoEdit = false; }},
        {"read-only fields", [this] { field("CODE").ReadOnly = field("ACTIF").ReadOnly = true; }},
    };
    // Both obstacles must have the same silent effect: the text and the tick stay, the dataset
    // remains in browse state and no message appears.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.setUp();
        retype(edCode, QStringLiteral("CL777"));
        EXPECT_EQ(edCode->text(), QStringLiteral("CL001"));
        click(cbxActif);
        EXPECT_TRUE(cbxActif->isChecked());
        leave();
        EXPECT_EQ(clients.State(), dsBrowse);
        EXPECT_EQ(field("CODE").AsString(), QStringLiteral("CL001"));
        EXPECT_TRUE(messages.calls().empty());
        // Undoes both setups whichever case ran, so the next case meets only its own obstacle.
        source.AutoEdit = true;
        field("CODE").ReadOnly = field("ACTIF").ReadOnly = false;
    }
}

TEST_F(Card, RefusedEditModeGivesTheValueBack)
{
    clients.BeforeEdit = [](TDataSet&) {
        MessageDlgErreur(QStringLiteral("Vous n'êtes pas autorisé à modifier"));
        Abort();
    };
    edCode->setFocus(Qt::TabFocusReason);
    // One key makes one attempt to enter edit mode, matching the single message expected. The
    // refused X must not stay in the edit.
    QTest::keyClick(edCode, Qt::Key_X);
    EXPECT_EQ(edCode->text(), QStringLiteral("CL001"));
    EXPECT_EQ(clients.State(), dsBrowse);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous n'êtes pas autorisé à modifier")});
}

TEST_F(Card, NewRecordClearsTheControlsAndKeepsWhatIsTyped)
{
    // CL001 was ticked and had a code, so the blank controls show that the new record replaced it
    // on display.
    clients.Append();
    EXPECT_EQ(edCode->text(), QString());
    EXPECT_FALSE(cbxActif->isChecked());
    retype(edCode, QStringLiteral("CL003"));
    leave();
    clients.Post();
    EXPECT_EQ(clients.RecordCount(), 3);
    EXPECT_EQ(field("CODE").AsString(), QStringLiteral("CL003"));

    // Typing into an empty dataset inserts its first record without losing the first key.
    clients.EmptyDataSet();
    clients.MergeChangeLog();
    // With no record, the first key has to start the insertion. The refresh this brings must not
    // wipe the C already typed, hence the check on the whole of CL100.
    retype(edCode, QStringLiteral("CL100"));
    EXPECT_EQ(clients.State(), dsInsert);
    EXPECT_EQ(edCode->text(), QStringLiteral("CL100"));
}

TEST_F(Card, UpdateRecordWritesWhatIsStillBeingTyped)
{
    retype(edQte, QStringLiteral("5"));
    // The focus is still in the edit, so this call alone carries the text to the field.
    ASSERT_TRUE(binder.UpdateRecord());
    EXPECT_EQ(field("QTE").AsInteger(), 5);

    retype(edQte, QStringLiteral("cinq"));
    edAutre->setFocus(Qt::PopupFocusReason); // a menu opening is no exit
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_FALSE(binder.UpdateRecord());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("'cinq' n'est pas une valeur entière correcte")});
    // The popup had moved the focus away; a failed update brings it back to the faulty edit.
    EXPECT_EQ(QApplication::focusWidget(), edQte);
}

TEST_F(Card, PostWritesWhatIsStillBeingTypedOrStops)
{
    retype(edQte, QStringLiteral("8"));
    clients.Post(); // a shortcut: the focus never left the edit
    EXPECT_EQ(clients.State(), dsBrowse);
    EXPECT_EQ(field("QTE").AsInteger(), 8);

    retype(edQte, QStringLiteral("huit"));
    // The message has already been shown, so the exception only stops the caller. The dataset
    // stays in edit state and the entry can be corrected.
    EXPECT_THROW(clients.Post(), EAbort);
    EXPECT_EQ(clients.State(), dsEdit);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("'huit' n'est pas une valeur entière correcte")});
}

TEST_F(Card, EditShowsTheEditingTextOnlyWhileFocused)
{
    // For a quantity of 3 the handler gives "3 pièce(s)" for display and "3" for editing.
    field("QTE").OnGetText
        = [](TField& f, QString& text, bool display) { text = display ? QStringLiteral("%1 pièce(s)").arg(f.AsInteger()) : f.AsString(); };
    // The handler was set after the controls were filled, so they have to read the field again.
    binder.Refresh();
    EXPECT_EQ(edQte->text(), QStringLiteral("3 pièce(s)"));
    edQte->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edQte->text(), QStringLiteral("3"));
    leave();
    EXPECT_EQ(edQte->text(), QStringLiteral("3 pièce(s)"));
}

TEST_F(Card, StringEditsTakeTheFieldSize)
{
    EXPECT_EQ(edCode->maxLength(), 10);
    // An integer field sets no limit; comparing with a fresh QLineEdit avoids fixing Qt's default
    // in the test.
    EXPECT_EQ(edQte->maxLength(), QLineEdit().maxLength());
}

TEST_F(Card, EditableComboWritesTheTypedTextOnLeaving)
{
    auto* combo = add<QComboBox>(QStringLiteral("CbxVilleSaisie"));
    combo->setEditable(true);
    combo->addItems({QStringLiteral("Lyon"), QStringLiteral("Nantes")});
    window.layout()->addWidget(combo);
    // A child created after its window was shown starts hidden, and a hidden widget cannot take
    // the focus.
    combo->show();
    binder.Bind(combo, QStringLiteral("VILLE"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Lyon"));

    combo->setFocus(Qt::TabFocusReason);
    combo->lineEdit()->selectAll();
    // Brest is not in the list, so it can only reach the field as free text. Unlike a list choice,
    // it waits for the exit.
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Brest"));
    EXPECT_EQ(field("VILLE").AsString(), QStringLiteral("Lyon"));
    leave();
    EXPECT_EQ(field("VILLE").AsString(), QStringLiteral("Brest"));
    clients.Post();
    clients.Next();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Nantes"));
}
