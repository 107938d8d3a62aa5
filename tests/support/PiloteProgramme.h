#pragma once
// What the drivers that Qt loads into a real program of the system share: the lines they say on
// the program's standard output, and their answer to a message box.

#include <QDialog>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <cstdio>

inline void Dire(const QString& Ligne)
{
    std::printf("%s\n", qUtf8Printable(Ligne));
    std::fflush(stdout);
}

// The words of a message box, its labels joined.
inline QString TexteBoite(QWidget* Boite)
{
    QStringList textes;
    for (QLabel* l : Boite->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            textes << l->text();
    return textes.join(QLatin1Char(' ')).simplified();
}

// Says "boîte : " with the window's class, caption and words; a question gets no, any other box
// or window is acknowledged.
inline void RepondreBoite(QWidget* Modale)
{
    const QString classe = QString::fromLatin1(Modale->metaObject()->className());
    Dire(QStringLiteral("boîte : %1 : %2 : %3").arg(classe, Modale->windowTitle(), TexteBoite(Modale)));
    auto* dialogue = qobject_cast<QDialog*>(Modale);
    if (dialogue == nullptr)
        return;
    if (classe.contains(QLatin1String("Ask")) || classe.contains(QLatin1String("Conf")))
        dialogue->reject();
    else
        dialogue->accept();
}
