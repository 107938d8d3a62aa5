#include "VerificationRecherche.h"

#include "ScriptedMessages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The rows the grid shows, each as its cells' texts joined by "|".
QStringList Lignes(const QTableView& Grille)
{
    const QAbstractItemModel& modele = *Grille.model();
    QStringList lignes;
    for (int ligne = 0; ligne < modele.rowCount(); ++ligne) {
        QStringList cellules;
        for (int colonne = 0; colonne < modele.columnCount(); ++colonne)
            cellules << modele.index(ligne, colonne).data().toString();
        lignes << cellules.join(QLatin1Char('|'));
    }
    return lignes;
}

} // namespace

void VerifierBoiteRecherche(QWidget* Fenetre, const char* Boite, const char* Grille, ScriptedMessages& Messages)
{
    SCOPED_TRACE(Fenetre->objectName().toStdString() + " " + Boite);
    auto* boite = Fenetre->findChild<QLineEdit*>(QString::fromLatin1(Boite));
    auto* grille = Fenetre->findChild<QTableView*>(QString::fromLatin1(Grille));
    ASSERT_NE(boite, nullptr);
    ASSERT_NE(grille, nullptr);
    boite->clear();
    ASSERT_FALSE(Lignes(*grille).isEmpty());
    Messages.clear();

    for (const char* marque : {"50%", "50_"}) {
        QTest::keyClicks(boite, QString::fromLatin1(marque));
        const QStringList lignes = Lignes(*grille);
        ASSERT_EQ(lignes.size(), 1) << marque << "\n" << lignes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lignes[0].contains(QString::fromLatin1(marque))) << lignes[0].toStdString();
        boite->clear();
    }

    const QString long200 = QStringLiteral("50%_l'x").repeated(29).left(200);
    QTest::keyClicks(boite, long200);
    EXPECT_EQ(boite->text(), long200.left(boite->maxLength()));
    EXPECT_TRUE(Lignes(*grille).isEmpty());
    boite->clear();

    QGuiApplication::clipboard()->setText(QString(boite->maxLength(), QLatin1Char('x')));
    QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boite->text().size(), boite->maxLength());
    EXPECT_TRUE(Lignes(*grille).isEmpty());
    boite->clear();

    for (const auto& appel : Messages.calls())
        ADD_FAILURE() << appel.texts.join(QLatin1Char(' ')).toStdString();
}
