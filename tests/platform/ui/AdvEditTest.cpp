#include "AdvEdit.h"
#include "ClientDataSet.h"
#include "DataSource.h"
#include "ImpressionQt.h"
#include "ScriptedMessages.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// A window with the edit under test and a second field to move to.
template <typename Edit> struct Form {
    QWidget window;
    Edit* edit = new Edit(&window);
    QLineEdit* next = new QLineEdit(&window);

    Form()
    {
        edit->setObjectName(QStringLiteral("EdTaux"));
        next->setObjectName(QStringLiteral("EdSuivant"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
    }

    void type(const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void leave() { next->setFocus(Qt::TabFocusReason); }
};

} // namespace

TEST(AdvEdit, StartsWithoutSettings)
{
    TAdvEdit edit;
    EXPECT_EQ(edit.TypeSaisie(), fsNormal);
    EXPECT_EQ(edit.MaxValue, 0.0);
    EXPECT_EQ(edit.MinValue, 0.0);
    EXPECT_EQ(edit.NbEntiers, 0);
    EXPECT_EQ(edit.NbDecimales, 0);
    EXPECT_FALSE(edit.BeepSiErreur);
    EXPECT_TRUE(edit.alignment() & Qt::AlignLeft);
}

TEST(AdvEdit, NumericAndMoneyEntriesAlignRight)
{
    const struct {
        TSaisie kind;
        Qt::Alignment expected;
    } cases[] = {
        {fsNumerique, Qt::AlignRight},
        {fsMonetaire, Qt::AlignRight},
        {fsDate, Qt::AlignLeft},
        {fsHeure, Qt::AlignLeft},
        {fsNormal, Qt::AlignLeft},
    };
    TAdvEdit edit;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        edit.SetTypeSaisie(c.kind);
        EXPECT_EQ(edit.TypeSaisie(), c.kind);
        EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, c.expected);
    }
}

TEST(AdvEdit, LeavingTestsTheUpperBound)
{
    const QString auPlus100 = QStringLiteral("La valeur doit être inférieure ou égale à 100");
    const struct {
        std::optional<TEditType> type; // empty: the screen names none
        double max;
        QString typed;
        QString refusal; // empty: the field may be left
    } cases[] = {
        {etFloat, 100, QStringLiteral("100"), {}},
        {etFloat, 100, QStringLiteral("100.01"), auPlus100},
        {etFloat, 100, QStringLiteral("100,01"), auPlus100},
        {etNumeric, 100, QStringLiteral("101"), auPlus100},
        {etMoney, 100, QStringLiteral("1 000"), auPlus100},
        {etMoney, 99.5, QStringLiteral("99,6"), QStringLiteral("La valeur doit être inférieure ou égale à 99,5")},
        {etMoney, 99.5, QStringLiteral("99,5"), {}},
        {etFloat, 100, QString(), {}},
        {etFloat, 100, QStringLiteral("   "), {}},
        {etFloat, 0, QStringLiteral("5000"), {}},
        {etString, 100, QStringLiteral("150"), {}},
        {std::nullopt, 100, QStringLiteral("150"), auPlus100},
        {std::nullopt, 100, QStringLiteral("100,00"), {}},
        {std::nullopt, 0, QStringLiteral("150"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " / " + std::to_string(c.max));
        ScriptedMessages messages;
        Form<TAdvEdit> form;
        form.edit->SetTypeSaisie(fsNumerique);
        if (c.type)
            form.edit->SetEditType(*c.type);
        form.edit->MaxValue = c.max;
        QSignalSpy exits(form.edit, &TAdvEdit::Exit);
        form.type(c.typed);
        form.leave();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(messages.calls().empty());
            EXPECT_EQ(QApplication::focusWidget(), form.next);
            EXPECT_EQ(exits.count(), 1);
        } else {
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.refusal});
            EXPECT_EQ(QApplication::focusWidget(), form.edit);
            EXPECT_EQ(form.edit->text(), c.typed);
            EXPECT_EQ(exits.count(), 0);
        }
    }
}

TEST(AdvEdit, AnotherWindowTakingTheFocusIsNoExit)
{
    ScriptedMessages messages;
    Form<TAdvEdit> form;
    form.edit->SetEditType(etFloat);
    form.edit->MaxValue = 100;
    form.type(QStringLiteral("250"));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(messages.calls().empty());
}

TEST(DBAdvEdit, ValueAboveTheBoundIsNeverWritten)
{
    ScriptedMessages messages;
    TClientDataSet taux;
    taux.AddField(QStringLiteral("TAUX"), ftFloat);
    taux.CreateDataSet();
    taux.Append();
    taux.FieldByName(QStringLiteral("TAUX")).SetAsFloat(20);
    taux.Post();
    TDataSource source;
    source.SetDataSet(&taux);

    Form<TDBAdvEdit> form;
    form.edit->MaxValue = 100;
    form.edit->SetDataSource(&source);
    form.edit->SetDataField(QStringLiteral("TAUX"));
    EXPECT_EQ(form.edit->text(), QStringLiteral("20"));
    EXPECT_EQ(form.edit->Field(), taux.FindField(QStringLiteral("TAUX")));

    form.type(QStringLiteral("150"));
    form.leave();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La valeur doit être inférieure ou égale à 100")});
    EXPECT_EQ(QApplication::focusWidget(), form.edit);
    EXPECT_EQ(taux.FieldByName(QStringLiteral("TAUX")).AsFloat(), 20.0);

    form.type(QStringLiteral("5,5"));
    form.leave();
    EXPECT_EQ(QApplication::focusWidget(), form.next);
    EXPECT_EQ(taux.FieldByName(QStringLiteral("TAUX")).AsFloat(), 5.5);
    EXPECT_EQ(form.edit->text(), QStringLiteral("5,5"));
}

// An amount typed with a comma or a point is the same amount, shown back with the comma.
TEST(DBAdvEdit, AmountsTakeACommaOrAPoint)
{
    ScriptedMessages messages;
    TClientDataSet tarifs;
    tarifs.AddField(QStringLiteral("PRIX"), ftCurrency);
    tarifs.CreateDataSet();
    tarifs.Append();
    tarifs.Post();
    TDataSource source;
    source.SetDataSet(&tarifs);

    Form<TDBAdvEdit> form;
    form.edit->SetTypeSaisie(fsMonetaire);
    form.edit->SetDataSource(&source);
    form.edit->SetDataField(QStringLiteral("PRIX"));
    for (const QString& typed : {QStringLiteral("12,5"), QStringLiteral("12.5"), QStringLiteral("12,50")}) {
        SCOPED_TRACE(typed.toStdString());
        tarifs.Edit();
        tarifs.FieldByName(QStringLiteral("PRIX")).Clear();
        tarifs.Post();
        ASSERT_EQ(form.edit->text(), QString());
        form.edit->setFocus(Qt::TabFocusReason);
        form.type(typed);
        form.leave();
        EXPECT_EQ(std::lround(tarifs.FieldByName(QStringLiteral("PRIX")).AsFloat() * 100), 1250);
        EXPECT_EQ(form.edit->text(), QStringLiteral("12,5"));
    }
    EXPECT_TRUE(messages.calls().empty());
}
