#!/usr/bin/env python3
"""Writes the seed files of the database fuzz target: small model databases (512-byte
pages, so the fuzzer works on a few kilobytes) holding the tables the record reads use,
with a few rows each, and a file that is not a database."""
import os
import sqlite3
import sys

TABLES = [
    "CREATE TABLE t_config_data(config_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, "
    "key TEXT, value TEXT)",
    "CREATE TABLE t_profile_data(profile INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
    "status INTEGER, app TEXT, icon_image TEXT, bkg_image TEXT, type INTEGER)",
    "CREATE TABLE t_key_macro_data(key_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, "
    "fn_layer INTEGER, key_code INTEGER, layout_value INTEGER, layout_desc TEXT, "
    "macro_type INTEGER, macro_value INTEGER, macro_value2 INTEGER, macro_value3 INTEGER, "
    "macro_desc TEXT)",
    "CREATE TABLE t_macro_data(macro_id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
    "play_type INTEGER, play_times INTEGER, delay_type INTEGER, delay_time INTEGER)",
    "CREATE TABLE t_macrorecord(record_id INTEGER PRIMARY KEY AUTOINCREMENT, macro_id INTEGER, "
    "type INTEGER, record_index INTEGER, desc TEXT, value INTEGER, delay_time INTEGER)",
    "CREATE TABLE t_light_data(light_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, "
    "name TEXT, type INTEGER, mode INTEGER, brightness INTEGER, speed INTEGER, "
    "direction INTEGER, colorful INTEGER, colorindex INTEGER, color_value INTEGER, "
    "config_func INTEGER, reserved INTEGER, status INTEGER)",
    "CREATE TABLE t_musiclayer_data(layer_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, "
    "name TEXT, deviceindex INTEGER, foremode INTEGER, fore_amplitude INTEGER, backmode INTEGER, "
    "backb_right INTEGER, light_right INTEGER, sel INTEGER)",
]


def make(path, rows):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size = 512")
    for sql in TABLES:
        db.execute(sql)
    for n in range(1, 3):
        db.execute("INSERT INTO t_profile_data(name, status, app, icon_image, bkg_image, type) "
                   "VALUES (?, ?, '', 'icon\\icon_profile.png', '', 0)", (f"Profile {n}", n == 1))
        db.execute("INSERT INTO t_config_data(profile, key, value) VALUES (?, 'enable_light', '1')",
                   (n,))
        db.execute("INSERT INTO t_musiclayer_data(profile, name, deviceindex, foremode, "
                   "fore_amplitude, backmode, backb_right, light_right, sel) "
                   "VALUES (?, 'Profile', 0, 4, 300, 0, 100, 100, 0)", (n,))
        db.execute("INSERT INTO t_light_data(profile, name, type, mode, brightness, speed, "
                   "direction, colorful, colorindex, color_value, config_func, reserved, status) "
                   "VALUES (?, '', 0, 1, 4, 3, 0, 1, 0, 255, 0, 0, 1)", (n,))
    for i in range(rows):
        db.execute("INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, "
                   "layout_desc, macro_type, macro_value, macro_value2, macro_value3, macro_desc) "
                   "VALUES (1, ?, ?, ?, 'A', 2, ?, 0, 0, '配置')", (i % 4, 4 + i, 4 + i, 4 + i))
    db.execute("INSERT INTO t_macro_data(name, play_type, play_times, delay_type, delay_time) "
               "VALUES ('macro', 0, 1, 1, 0)")
    for i in range(3):
        db.execute("INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, "
                   "delay_time) VALUES (1, ?, ?, 'A', 4, 10)", (2 + i % 2, 2 - i))
    db.commit()
    db.close()


folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                             "corpus", "database")
make(os.path.join(folder, "small.db"), 4)
make(os.path.join(folder, "mappings.db"), 40)
with open(os.path.join(folder, "not_a_database.txt"), "w") as text:
    text.write("not a database\n")
