#pragma once
// Every chart of the program writes its axis numbers as French numbers ("20,0", not "20.0"),
// whatever the machine's locale: each chart is created through here.

#include <QChart>
#include <QLocale>

inline QChart* NouveauGraphique()
{
    auto* graphique = new QChart;
    graphique->setLocale(QLocale(QLocale::French, QLocale::France));
    graphique->setLocalizeNumbers(true);
    return graphique;
}
