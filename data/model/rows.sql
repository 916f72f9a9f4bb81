-- The model database: restrictions, restriction types, flow-conversion formula types and valve
-- assemblies. Version rows; the components come with the catalogues that read them.

INSERT INTO _Info (Field, Text, DateFormat) VALUES
  ('DBVersion', 'V4.12', NULL),
  ('DBDate', '2024-03-18', 'yyyy-mm-dd');

INSERT INTO base_tblDIV (DIVCode, DIVName) VALUES (20, 'Model');

-- Restrictions (type 300), restriction types (310) and flow-conversion formula types (350). The
-- restriction coefficients: the sensor flow m of a flow Q through d restriction units is
-- R1 * (Q / d) + R1 * A * (Q / d)^2 / viscosity with A = R3 * d^2 + R2; R4 is the number of units of
-- one restriction; MaxFlow is in ln/min of air. The laminar-flow elements of the bypass models (type
-- LFE) hold the constants of their own relation: the sensor flow of one element's flow x is
-- R1 x (1 + (R2 + R3 N^2) x / viscosity) for N elements. The flow channel of an insertion probe
-- (type CH) holds its diameter in m as R1, which the probe model takes as the channel's size.
INSERT INTO base_tblComponentType (CompTypeCode, CompTypeName, CompTypeDescription, CompTypeVersion, CompTypeDate, DIVCode) VALUES
  (300, 'Restriction', 'Restrictions', '1.0', '2024-03-18', 20),
  (310, 'RestrictionType', 'Kinds of restriction', '1.0', '2024-03-18', 20),
  (350, 'FormulaType', 'Flow-conversion formula types', '1.0', '2024-03-18', 20);

INSERT INTO base_tblComponent (CompTypeCode, CompCode, CompName, CompActual, CompDescription) VALUES
  (300, 1, 'DS-10', 1, 'Stack of 10 etched disks'),
  (300, 2, 'DS-40', 1, 'Stack of 40 etched disks'),
  (300, 3, 'CP-2', 1, 'Capillary tube 0.2 mm'),
  (300, 4, 'SF-40', 1, 'Sintered bronze filter 40 um'),
  (300, 5, 'DS-5', 0, 'Withdrawn: stack of 5 disks'),
  (300, 38, 'LFE-38', 1, 'Laminar-flow element 38'), (300, 40, 'LFE-40', 1, 'Laminar-flow element 40'),
  (300, 41, 'LFE-41', 1, 'Laminar-flow element 41'), (300, 101, 'LFE-101', 1, 'Laminar-flow element 101'),
  (300, 102, 'LFE-102', 1, 'Laminar-flow element 102'), (300, 103, 'LFE-103', 1, 'Laminar-flow element 103'),
  (300, 149, 'LFE-149', 1, 'Laminar-flow element 149'), (300, 150, 'LFE-150', 1, 'Laminar-flow element 150'),
  (300, 151, 'LFE-151', 1, 'Laminar-flow element 151'), (300, 152, 'LFE-152', 1, 'Laminar-flow element 152'),
  (300, 153, 'LFE-153', 1, 'Laminar-flow element 153'), (300, 154, 'LFE-154', 1, 'Laminar-flow element 154'),
  (300, 155, 'LFE-155', 1, 'Laminar-flow element 155'), (300, 156, 'LFE-156', 1, 'Laminar-flow element 156'),
  (300, 157, 'LFE-157', 1, 'Laminar-flow element 157'), (300, 158, 'LFE-158', 1, 'Laminar-flow element 158'),
  (300, 159, 'LFE-159', 1, 'Laminar-flow element 159'), (300, 160, 'LFE-160', 1, 'Laminar-flow element 160'),
  (300, 13, 'LFE-13', 1, 'Laminar-flow element 13'), (300, 132, 'LFE-132', 1, 'Laminar-flow element 132'),
  (300, 181, 'CH-50', 1, 'Probe flow channel 50 mm'),
  (310, 1, 'DS', 1, 'Disk stack'),
  (310, 2, 'CP', 1, 'Capillary'),
  (310, 3, 'SF', 1, 'Sintered filter'),
  (310, 4, 'LFE', 1, 'Laminar-flow element of a bypass'),
  (310, 5, 'CH', 1, 'Flow channel of an insertion probe'),
  (350, 1, 'LAM', 1, 'Laminar: the flow scales with the viscosity'),
  (350, 2, 'LAMIN', 1, 'Laminar with an inertia term'),
  (350, 3, 'CAP', 1, 'Capillary with entrance losses');

INSERT INTO base_tblCompHist (CompTypeCode, CompCode, CompHistIndex, CompHistEditedBy, CompHistEditedOn, CompHistDescription) VALUES
  (300, 1, 0, 'jdoe', '2023-02-01 09:00:00', NULL),
  (300, 2, 0, 'jdoe', '2023-02-01 09:00:00', NULL),
  (300, 3, 0, 'asmith', '2023-05-12 10:30:00', NULL),
  (300, 4, 0, 'asmith', '2023-05-12 10:30:00', NULL),
  (300, 4, 1, 'asmith', '2024-01-09 14:00:00', 'Finer grade'),
  (300, 5, 0, 'jdoe', '2021-07-01 08:00:00', NULL),
  (310, 1, 0, 'jdoe', '2023-01-10 08:00:00', NULL),
  (310, 2, 0, 'jdoe', '2023-01-10 08:00:00', NULL),
  (310, 3, 0, 'jdoe', '2023-01-10 08:00:00', NULL),
  (300, 38, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 40, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 41, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 101, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 102, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 103, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 149, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 150, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 151, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 152, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 153, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 154, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 155, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 156, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 157, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 158, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 159, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 160, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 151, 6, 'kmeyer', '2024-03-01 10:00:00', 'Refitted constants'),
  (300, 13, 0, 'kmeyer', '2024-03-04 09:00:00', NULL),
  (300, 132, 0, 'kmeyer', '2024-03-04 09:00:00', NULL),
  (310, 4, 0, 'kmeyer', '2024-02-05 10:00:00', NULL),
  (300, 181, 0, 'kmeyer', '2024-03-12 09:00:00', NULL),
  (310, 5, 0, 'kmeyer', '2024-03-12 09:00:00', NULL),
  (350, 1, 0, 'kmeyer', '2022-11-20 12:00:00', NULL),
  (350, 2, 0, 'kmeyer', '2022-11-20 12:00:00', NULL),
  (350, 2, 1, 'kmeyer', '2023-08-03 16:00:00', 'Inertia coefficient refitted'),
  (350, 3, 0, 'kmeyer', '2022-11-20 12:00:00', NULL);

INSERT INTO comp_tblDoubleType (CompTypeCode, DoubleTypeCode, DoubleTypeName, DoubleTypeDescription) VALUES
  (300, 1, 'R1', 'Sensor flow per restriction flow [-]'),
  (300, 2, 'R2', 'Quadratic restriction coefficient [m]'),
  (300, 3, 'R3', 'Quadratic restriction coefficient per unit squared [m]'),
  (300, 4, 'R4', 'Number of restriction units [-]'),
  (300, 5, 'MaxFlow', 'Largest flow of air [ln/min]'),
  (350, 1, 'Inertia', 'Weight of the inertia term [-]');
INSERT INTO comp_tblDouble (CompTypeCode, CompCode, CompHistIndex, DoubleTypeCode, DoubleValue, DoubleExponent) VALUES
  (300, 1, 0, 1, 1.25, -2), (300, 1, 0, 2, 1.6, -8), (300, 1, 0, 3, 0, 0), (300, 1, 0, 4, 10, 0), (300, 1, 0, 5, 11.6, 0),
  (300, 2, 0, 1, 1.25, -2), (300, 2, 0, 2, 1.6, -8), (300, 2, 0, 3, 0, 0), (300, 2, 0, 4, 40, 0), (300, 2, 0, 5, 46.4, 0),
  (300, 3, 0, 1, 5, -2), (300, 3, 0, 2, 4, -8), (300, 3, 0, 3, 1.2, -3), (300, 3, 0, 4, 1, 0), (300, 3, 0, 5, 1.856, 0),
  (300, 4, 0, 1, 8, -3), (300, 4, 0, 2, 2.5, -8), (300, 4, 0, 3, 0, 0), (300, 4, 0, 4, 1, 0), (300, 4, 0, 5, 92.81, 0),
  (300, 4, 1, 1, 7.5, -3), (300, 4, 1, 2, 2.8, -8), (300, 4, 1, 3, 0, 0), (300, 4, 1, 4, 1, 0), (300, 4, 1, 5, 83.53, 0),
  (300, 5, 0, 1, 1.25, -2), (300, 5, 0, 2, 1.6, -8), (300, 5, 0, 3, 0, 0), (300, 5, 0, 4, 5, 0), (300, 5, 0, 5, 5.8, 0),
  (300, 38, 0, 1, 7.2, -1), (300, 38, 0, 2, -1.9, 0), (300, 38, 0, 3, 0, 0), (300, 38, 0, 4, 2, 0), (300, 38, 0, 5, 1.5, 1),
  (300, 40, 0, 1, 7.6, -1), (300, 40, 0, 2, 1.01, 1), (300, 40, 0, 3, -1.7, -9), (300, 40, 0, 4, 4, 0), (300, 40, 0, 5, 3, 1),
  (300, 41, 0, 1, 7.4, -1), (300, 41, 0, 2, 1.15, 1), (300, 41, 0, 3, -1, -9), (300, 41, 0, 4, 6, 0), (300, 41, 0, 5, 4.5, 1),
  (300, 101, 0, 1, 7, -1), (300, 101, 0, 2, 9.8, 0), (300, 101, 0, 3, 0, 0), (300, 101, 0, 4, 1, 0), (300, 101, 0, 5, 5, 0),
  (300, 102, 0, 1, 7, -1), (300, 102, 0, 2, 9.9, 0), (300, 102, 0, 3, 0, 0), (300, 102, 0, 4, 2, 0), (300, 102, 0, 5, 1, 1),
  (300, 103, 0, 1, 7.1, -1), (300, 103, 0, 2, 1, 1), (300, 103, 0, 3, 0, 0), (300, 103, 0, 4, 3, 0), (300, 103, 0, 5, 1.5, 1),
  (300, 149, 0, 1, 7.3, -1), (300, 149, 0, 2, 1.04, 1), (300, 149, 0, 3, -1, -9), (300, 149, 0, 4, 4, 0), (300, 149, 0, 5, 2, 1),
  (300, 150, 0, 1, 7.7, -1), (300, 150, 0, 2, 1.06, 1), (300, 150, 0, 3, -1, -9), (300, 150, 0, 4, 5, 0), (300, 150, 0, 5, 2.5, 1),
  (300, 152, 0, 1, 7, -1), (300, 152, 0, 2, 1, 1), (300, 152, 0, 3, -1.2, -9), (300, 152, 0, 4, 1, 0), (300, 152, 0, 5, 8, 0),
  (300, 153, 0, 1, 7, -1), (300, 153, 0, 2, 1.01, 1), (300, 153, 0, 3, -1.2, -9), (300, 153, 0, 4, 2, 0), (300, 153, 0, 5, 1.6, 1),
  (300, 154, 0, 1, 7.1, -1), (300, 154, 0, 2, 1.02, 1), (300, 154, 0, 3, -1.2, -9), (300, 154, 0, 4, 3, 0), (300, 154, 0, 5, 2.4, 1),
  (300, 155, 0, 1, 7.1, -1), (300, 155, 0, 2, 1.03, 1), (300, 155, 0, 3, -1.2, -9), (300, 155, 0, 4, 4, 0), (300, 155, 0, 5, 3.2, 1),
  (300, 156, 0, 1, 7.2, -1), (300, 156, 0, 2, 1.04, 1), (300, 156, 0, 3, -1.2, -9), (300, 156, 0, 4, 5, 0), (300, 156, 0, 5, 4, 1),
  (300, 157, 0, 1, 7.2, -1), (300, 157, 0, 2, 1.05, 1), (300, 157, 0, 3, -1.2, -9), (300, 157, 0, 4, 6, 0), (300, 157, 0, 5, 4.8, 1),
  (300, 158, 0, 1, 7.3, -1), (300, 158, 0, 2, 1.06, 1), (300, 158, 0, 3, -1.2, -9), (300, 158, 0, 4, 7, 0), (300, 158, 0, 5, 5.6, 1),
  (300, 159, 0, 1, 7.3, -1), (300, 159, 0, 2, 1.07, 1), (300, 159, 0, 3, -1.2, -9), (300, 159, 0, 4, 8, 0), (300, 159, 0, 5, 6.4, 1),
  (300, 160, 0, 1, 7.4, -1), (300, 160, 0, 2, 1.08, 1), (300, 160, 0, 3, -1.2, -9), (300, 160, 0, 4, 9, 0), (300, 160, 0, 5, 7.2, 1),
  (300, 151, 0, 1, 6.8, -1), (300, 151, 0, 2, 0, 0), (300, 151, 0, 3, 0, 0), (300, 151, 0, 4, 2, 0), (300, 151, 0, 5, 1.2, 1),
  (300, 151, 6, 1, 6.9, -1), (300, 151, 6, 2, 1.18, 1), (300, 151, 6, 3, -1, -9), (300, 151, 6, 4, 2, 0), (300, 151, 6, 5, 1.2, 1),
  -- the tube bundle of sensor 470 and of the liquid sensor 485, and the range bundle of sensor 470
  -- under its old code
  (300, 13, 0, 1, 7.1, -1), (300, 13, 0, 2, 1.2, 1), (300, 13, 0, 3, -1, -9), (300, 13, 0, 4, 4, 0), (300, 13, 0, 5, 3, 0),
  (300, 132, 0, 1, 7, -1), (300, 132, 0, 2, 1.1, 1), (300, 132, 0, 3, -1.1, -9), (300, 132, 0, 4, 4, 0), (300, 132, 0, 5, 3.5, 0),
  (300, 181, 0, 1, 5, -2), (300, 181, 0, 2, 0, 0), (300, 181, 0, 3, 0, 0), (300, 181, 0, 4, 1, 0), (300, 181, 0, 5, 2, 2),
  (350, 1, 0, 1, 0, 0), (350, 2, 0, 1, 0.12, 0), (350, 2, 1, 1, 0.15, 0), (350, 3, 0, 1, 0.35, 0);

INSERT INTO comp_tblStringType (CompTypeCode, StringTypeCode, StringTypeName, StringTypeDescription, StringTypeLength) VALUES
  (300, 1, 'Name', 'Name shown in lists', 30),
  (310, 1, 'Name', 'Name shown in lists', 30),
  (350, 1, 'Name', 'Name shown in lists', 30);
INSERT INTO comp_tblString (CompTypeCode, CompCode, CompHistIndex, StringTypeCode, StringValue) VALUES
  (300, 1, 0, 1, 'DS-10 disk stack'), (300, 2, 0, 1, 'DS-40 disk stack'), (300, 3, 0, 1, 'CP-2 capillary'),
  (300, 4, 0, 1, 'SF-40 filter'), (300, 4, 1, 1, 'SF-40 filter'), (300, 5, 0, 1, 'DS-5 disk stack'),
  (300, 38, 0, 1, 'LFE-38 laminar-flow element'),
  (300, 40, 0, 1, 'LFE-40 laminar-flow element'),
  (300, 41, 0, 1, 'LFE-41 laminar-flow element'),
  (300, 101, 0, 1, 'LFE-101 laminar-flow element'),
  (300, 102, 0, 1, 'LFE-102 laminar-flow element'),
  (300, 103, 0, 1, 'LFE-103 laminar-flow element'),
  (300, 149, 0, 1, 'LFE-149 laminar-flow element'),
  (300, 150, 0, 1, 'LFE-150 laminar-flow element'),
  (300, 151, 0, 1, 'LFE-151 laminar-flow element'),
  (300, 152, 0, 1, 'LFE-152 laminar-flow element'),
  (300, 153, 0, 1, 'LFE-153 laminar-flow element'),
  (300, 154, 0, 1, 'LFE-154 laminar-flow element'),
  (300, 155, 0, 1, 'LFE-155 laminar-flow element'),
  (300, 156, 0, 1, 'LFE-156 laminar-flow element'),
  (300, 157, 0, 1, 'LFE-157 laminar-flow element'),
  (300, 158, 0, 1, 'LFE-158 laminar-flow element'),
  (300, 159, 0, 1, 'LFE-159 laminar-flow element'),
  (300, 160, 0, 1, 'LFE-160 laminar-flow element'),
  (300, 151, 6, 1, 'LFE-151 laminar-flow element'),
  (300, 13, 0, 1, 'LFE-13 laminar-flow element'),
  (300, 132, 0, 1, 'LFE-132 laminar-flow element'),
  (300, 181, 0, 1, 'CH-50 probe flow channel'),
  (310, 4, 0, 1, 'Laminar-flow element'),
  (310, 5, 0, 1, 'Probe flow channel'),
  (310, 1, 0, 1, 'Disk stack'), (310, 2, 0, 1, 'Capillary'), (310, 3, 0, 1, 'Sintered filter'),
  (350, 1, 0, 1, 'Laminar'), (350, 2, 0, 1, 'Laminar with inertia'), (350, 2, 1, 1, 'Laminar with inertia'),
  (350, 3, 0, 1, 'Capillary');
