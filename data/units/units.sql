-- The measuring units of the system, written once and copied by the scripts that follow it into
-- the standards, look-up and relations databases (temporary tables of the building connection).
-- Every unit converts to the base unit of its unit type: base = value * multiply / divide + offset.
-- Bases: bar (a) for pressures (a gauge unit adds one standard atmosphere, 1.01325 bar), bar (d)
-- for pressure differences, K, kg/s for mass flows, m3/s for volume flows of each kind (a density
-- in kg/m3 turns one into a mass flow), s, Hz, kg, kg/m3, Pa.s, m, J/kg.K, W/m.K.
-- Sources: the SI brochure (9th ed.) and NIST SP 811 (2008), appendix B: psi 6894.757293168 Pa,
-- conventional mmHg 133.322387415 Pa, torr 101325/760 Pa, cmH2O (conventional) 98.0665 Pa,
-- kgf/cm2 98066.5 Pa, gf/cm2 98.0665 Pa, inch 0.0254 m, IT calorie 4.1868 J.

-- The sensor types of the instruments' capacity unit table; 4 is the free unit name.
CREATE TEMP TABLE fb_sensor_type (code INTEGER PRIMARY KEY, name TEXT NOT NULL);
INSERT INTO fb_sensor_type VALUES
  (0, 'Pressure'), (1, 'Volume flow'), (2, 'Mass flow'), (3, 'Normal and standard volume flow'),
  (4, 'Free unit'), (5, 'Temperature'), (6, 'Time'), (7, 'Frequency'), (8, 'Mass'), (9, 'Density');

-- Unit types: 100 to 199 pressures (120 the pressure difference, which converts only within
-- itself), 700 to 799 flows (710 normal, 720 standard, 730 actual volume flows); sensor_type is
-- the fieldbus sensor type whose instruments use the type, NULL for none.
CREATE TEMP TABLE unit_type (code INTEGER PRIMARY KEY, name TEXT NOT NULL, sensor_type INTEGER);
INSERT INTO unit_type VALUES
  (100, 'Pressure', 0), (120, 'Pressure difference', 0), (200, 'Temperature', 5), (300, 'Time', 6),
  (400, 'Viscosity', NULL), (500, 'Length', NULL), (600, 'Frequency', 7), (700, 'Mass Flow', 2),
  (710, 'Normal Volume Flow', 3), (720, 'Standard Volume Flow', 3), (730, 'Volume Flow', 1),
  (800, 'Mass', 8), (900, 'Heat capacity', NULL), (1000, 'Density', 9), (1100, 'Thermal conductivity', NULL);

-- The units, in the order their type lists them.
CREATE TEMP TABLE unit (
  code INTEGER PRIMARY KEY, type INTEGER NOT NULL, name TEXT NOT NULL UNIQUE, fb_unit TEXT NOT NULL UNIQUE,
  multiply DOUBLE NOT NULL, divide DOUBLE NOT NULL, offset DOUBLE NOT NULL);

-- The pressure units of the capacity unit table and hPa, each absolute, gauge and as a difference.
CREATE TEMP TABLE pressure (position INTEGER PRIMARY KEY, name TEXT NOT NULL, multiply DOUBLE, divide DOUBLE);
INSERT INTO pressure VALUES
  (1, 'bar', 1, 1), (2, 'mbar', 1, 1000), (3, 'psi', 0.06894757293168, 1), (4, 'kPa', 1, 100),
  (5, 'cmH2O', 0.000980665, 1), (6, 'cmHg', 0.0133322387415, 1), (7, 'atm', 1.01325, 1),
  (8, 'kgf/cm2', 0.980665, 1), (9, 'torr', 1.01325, 760), (10, 'mmHg', 0.00133322387415, 1),
  (11, 'Pa', 1, 100000), (12, 'gf/cm2', 0.000980665, 1), (13, 'hPa', 1, 1000);
INSERT INTO unit SELECT position, 100, name || ' (a)', name || '(a)', multiply, divide, 0 FROM pressure;
INSERT INTO unit SELECT 20 + position, 100, name || ' (g)', name || '(g)', multiply, divide, 1.01325 FROM pressure;
INSERT INTO unit SELECT 40 + position, 120, name || ' (d)', name || '(d)', multiply, divide, 0 FROM pressure;
DROP TABLE pressure;

INSERT INTO unit VALUES
  (101, 200, 'K', 'K', 1, 1, 0), (102, 200, '°C', '°C', 1, 1, 273.15),
  (103, 200, '°F', '°F', 5, 9, 255.37222222222222),
  (121, 300, 's', 's', 1, 1, 0), (122, 300, 'min', 'min', 60, 1, 0), (123, 300, 'h', 'h', 3600, 1, 0),
  (141, 400, 'Pa.s', 'Pa.s', 1, 1, 0), (142, 400, 'mPa.s', 'mPa.s', 1, 1000, 0),
  (143, 400, 'cP', 'cP', 1, 1000, 0), (144, 400, 'µPa.s', 'uPa.s', 1, 1000000, 0),
  (161, 500, 'm', 'm', 1, 1, 0), (162, 500, 'mm', 'mm', 1, 1000, 0), (163, 500, 'µm', 'um', 1, 1000000, 0),
  (164, 500, 'in', 'in', 0.0254, 1, 0),
  (181, 600, 'Hz', 'Hz', 1, 1, 0), (182, 600, 'kHz', 'kHz', 1000, 1, 0), (183, 600, 'rpm', 'rpm', 1, 60, 0),
  (201, 700, 'kg/s', 'kg/s', 1, 1, 0), (202, 700, 'kg/h', 'kg/h', 1, 3600, 0),
  (203, 700, 'kg/min', 'kg/min', 1, 60, 0), (204, 700, 'g/h', 'g/h', 1, 3600000, 0),
  (205, 700, 'g/min', 'g/min', 1, 60000, 0), (206, 700, 'g/s', 'g/s', 1, 1000, 0),
  (207, 700, 'mg/h', 'mg/h', 1, 3600000000, 0), (208, 700, 'mg/min', 'mg/min', 1, 60000000, 0),
  (209, 700, 'mg/s', 'mg/s', 1, 1000000, 0),
  (221, 710, 'm3n/s', 'm3n/s', 1, 1, 0), (222, 710, 'ln/min', 'ln/min', 1, 60000, 0),
  (223, 710, 'mln/h', 'mln/h', 1, 3600000000, 0), (224, 710, 'mln/min', 'mln/min', 1, 60000000, 0),
  (225, 710, 'ln/h', 'ln/h', 1, 3600000, 0), (226, 710, 'm3n/h', 'm3n/h', 1, 3600, 0),
  (241, 720, 'm3s/s', 'm3s/s', 1, 1, 0), (242, 720, 'mls/min', 'mls/min', 1, 60000000, 0),
  (243, 720, 'mls/h', 'mls/h', 1, 3600000000, 0), (244, 720, 'ls/min', 'ls/min', 1, 60000, 0),
  (245, 720, 'ls/h', 'ls/h', 1, 3600000, 0), (246, 720, 'm3s/h', 'm3s/h', 1, 3600, 0),
  (247, 720, 'sccm', 'sccm', 1, 60000000, 0), (248, 720, 'slm', 'slm', 1, 60000, 0),
  (261, 730, 'm3/s', 'm3/s', 1, 1, 0), (262, 730, 'l/min', 'l/min', 1, 60000, 0),
  (263, 730, 'ml/h', 'ml/h', 1, 3600000000, 0), (264, 730, 'ml/min', 'ml/min', 1, 60000000, 0),
  (265, 730, 'l/h', 'l/h', 1, 3600000, 0), (266, 730, 'mm3/s', 'mm3/s', 1, 1000000000, 0),
  (267, 730, 'cm3/min', 'cm3/min', 1, 60000000, 0), (268, 730, 'm3/h', 'm3/h', 1, 3600, 0),
  (269, 730, 'ul/min', 'ul/min', 1, 60000000000, 0),
  (281, 800, 'kg', 'kg', 1, 1, 0), (282, 800, 'g', 'g', 1, 1000, 0), (283, 800, 'mg', 'mg', 1, 1000000, 0),
  (284, 800, 'µg', 'ug', 1, 1000000000, 0),
  (301, 900, 'J/kg.K', 'J/kg.K', 1, 1, 0), (302, 900, 'kJ/kg.K', 'kJ/kg.K', 1000, 1, 0),
  (303, 900, 'cal/g.K', 'cal/g.K', 4186.8, 1, 0),
  (321, 1000, 'kg/m3', 'kg/m3', 1, 1, 0), (322, 1000, 'g/l', 'g/l', 1, 1, 0),
  (323, 1000, 'kg/l', 'kg/l', 1000, 1, 0), (324, 1000, 'g/m3', 'g/m3', 1, 1000, 0),
  (341, 1100, 'W/m.K', 'W/m.K', 1, 1, 0), (342, 1100, 'mW/m.K', 'mW/m.K', 1, 1000, 0);
