/*
 * Runs an eight-line program on a real Qt window and checks, by grabbed pixels, that COLOR paints
 * the client areas of objects 0 and 1 while the button parented to object 1 keeps the
 * application's palette.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <string>
#include <vector>

#include "host/GuardedCall.h"
#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "objects/MainWindow.h"
#include "objects/ObjectRegistry.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/QtUi.h"

namespace mvx {
namespace {

// COLOR on a window colours its client area, not the buttons on it.
TEST(Colour, OnAWindowColoursItsBackgroundAndLeavesItsButtons) {
  // The statements are installed before anything else, then the UI, run-time and window are made
  // in that order so Install_Desktop can join the run-time to the window.
  Install_Statement_Interpreter();
  Qt_Ui ui;
  Runtime rt(ui);
  Main_Window window(rt);
  ui.Set_Main_Window(&window);
  Install_Desktop(rt, window);
  rt.Host.Source_Lines = {"FORM 1",     "BUTTON 2",           "PARENT 2, 1",        "LEFT 2, 100",
                          "TOP 2, 100", "COLOR 0, 0, 200, 0", "COLOR 1, 200, 0, 0", "END"};
  Run_Guarded(rt, [&rt] { Run_Program(rt); });
  QApplication::processEvents();

  QWidget* main_client = Objects().Client_Of(0);
  QWidget* form_client = Objects().Client_Of(1);
  ASSERT_NE(main_client, nullptr);
  ASSERT_NE(form_client, nullptr);
  // The form is sized to 300 by 300 so that pixel (5, 5) lies on it and the button, placed at 100,
  // 100, lies inside it.
  form_client->resize(300, 300);
  const QImage main_image = main_client->grab().toImage();
  const QImage form_image = form_client->grab().toImage();
  EXPECT_EQ(main_image.pixelColor(5, 5), QColor(0, 200, 0));
  EXPECT_EQ(form_image.pixelColor(5, 5), QColor(200, 0, 0));
  // The button keeps its own colours: its middle is not the form's red.
  auto* button = qobject_cast<QPushButton*>(Objects().Widget_Of(2));
  ASSERT_NE(button, nullptr);
  const QImage button_image = button->grab().toImage();
  EXPECT_NE(button_image.pixelColor(button->width() / 2, button->height() / 2), QColor(200, 0, 0));
  // Its Button colour is still the application's default for a QPushButton, so COLOR on the form
  // did not reach it.
  EXPECT_EQ(button->palette().color(QPalette::Button),
            QApplication::palette(button).color(QPalette::Button));
}

}  // namespace
}  // namespace mvx
