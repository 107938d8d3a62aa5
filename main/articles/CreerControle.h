#pragma once
// A control of a screen, created with the name by which code and tests find it.

#include <QWidget>

template <class T> T* CreerControle(QWidget* Parent, const char* Nom)
{
    auto* controle = new T(Parent);
    controle->setObjectName(QString::fromLatin1(Nom));
    return controle;
}
