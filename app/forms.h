// Creation of the program's six windows, in their fixed order.
#pragma once

#include <QStringList>

class TApplication;

// Creates Form1 (the main window) first, then Form2, Form3, Form4, AboutBox
// and Form5.  Each window's class name is appended to CreationOrder.
void CreateForms();
// Frees all six; the main window last.
void FreeForms();

extern QStringList CreationOrder;

// The application's title and help file, set before any window is made.
void SetUpApplication(TApplication& app);
