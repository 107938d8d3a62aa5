// Qt's standard dialogs and edit menus in French once the start-up has loaded Qt's translations.
#include "TraductionsQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

TEST(TraductionsQt, StandardDialogsSpeakFrench)
{
    const QString fichier = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
    if (!QFile::exists(fichier))
        GTEST_SKIP() << "Qt's French translations are not installed here (" << fichier.toStdString() << "; package qt6-translations-l10n)";
    ASSERT_TRUE(InstallerTraductionsQt(*qApp));
    // Removed from the application with the translator, so the other tests keep Qt's own texts.
    const std::unique_ptr<QTranslator> traduction(qApp->findChildren<QTranslator*>().constLast());

    QFileDialog dialogue;
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    auto* boutons = dialogue.findChild<QDialogButtonBox*>();
    ASSERT_NE(boutons, nullptr);
    EXPECT_EQ(boutons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Annuler");
    auto* regarder = dialogue.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(regarder, nullptr);
    EXPECT_FALSE(regarder->text().contains(QStringLiteral("Look in")));

    QLineEdit saisie;
    const std::unique_ptr<QMenu> menu(saisie.createStandardContextMenu());
    QStringList textes;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            textes << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(textes.value(0).toStdString(), "&Annuler");
    EXPECT_FALSE(textes.contains(QStringLiteral("&Undo")));
}
