// Qt's standard dialogs and edit menus in French once the start-up has loaded Qt's translations.
#include "TraductionsQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(TraductionsQt, StandardDialogsSpeakFrench)
{
    // The French file belongs to the Qt installation and not to the program, so a machine without
    // it skips the test instead of failing.
    const QString fichier = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
    if (!QFile::exists(fichier))
        GTEST_SKIP() << "Qt's French translations are not installed here (" << fichier.toStdString() << "; package qt6-translations-l10n)";
    ASSERT_TRUE(InstallerTraductionsQt(*qApp));
    // Removed from the application with the translators, so the other tests keep Qt's own texts.
    std::vector<std::unique_ptr<QTranslator>> traductions;
    // Takes ownership of the translators parented to the application, so they go even when an
    // ASSERT below returns early. Declared before the widgets, the vector is destroyed after them.
    for (QTranslator* traduction : qApp->findChildren<QTranslator*>())
        traductions.emplace_back(traduction);

    QFileDialog dialogue;
    // A native dialog would have no Qt child widgets for findChild to return.
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    auto* boutons = dialogue.findChild<QDialogButtonBox*>();
    ASSERT_NE(boutons, nullptr);
    EXPECT_EQ(boutons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Annuler");
    auto* regarder = dialogue.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(regarder, nullptr);
    EXPECT_FALSE(regarder->text().contains(QStringLiteral("Look in")));

    // The "Type" column of the file list, which Qt's own French file leaves in English.
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("Factures")));
    QFileSystemModel modele;
    modele.setRootPath(dossier.path());
    const QModelIndex racine = modele.index(dossier.path());
    // The model reads the folder in another thread and delivers the rows through the event loop,
    // so events must run until one row appears. The loop gives up after 100 rounds, and the check
    // below then fails.
    for (int i = 0; i < 100 && modele.rowCount(racine) < 1; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QModelIndex factures = modele.index(dossier.filePath(QStringLiteral("Factures")));
    // Column 2 is the type, after the name and the size.
    EXPECT_EQ(modele.index(factures.row(), 2, racine).data().toString().toStdString(), "Dossier");

    QLineEdit saisie;
    const std::unique_ptr<QMenu> menu(saisie.createStandardContextMenu());
    QStringList textes;
    // The text of an edit action may carry its shortcut after a tab: "&Annuler\tCtrl+Z" is kept as
    // "&Annuler".
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            textes << action->text().section(QLatin1Char('\t'), 0, 0);
    // value(0) gives an empty string on an empty list, so an empty menu fails the check without
    // stopping the program.
    EXPECT_EQ(textes.value(0).toStdString(), "&Annuler");
    EXPECT_FALSE(textes.contains(QStringLiteral("&Undo")));
}
