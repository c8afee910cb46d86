REM Orrery Enterprise repository tables, created in the connected schema.
REM The column order of ORX_DB_LIST is part of the repository's format: rows are inserted by position.

create table ORX_DB_LIST (
  dbid       number not null,
  inst_num   number not null,
  db_name    varchar2(30),
  version    varchar2(20),
  host_name  varchar2(64),
  user_name  varchar2(30),
  password   varchar2(300),
  conn_str   varchar2(1000),
  awr        varchar2(1),
  awr_user   varchar2(100),
  awr_pwd    varchar2(300),
  constraint orx_db_list_pk primary key (dbid)
);

create table WORX_REPORTS (
  id        number not null,
  rep_id    number,
  src_id    number,
  category  varchar2(200),
  version   varchar2(20),
  title     varchar2(300),
  query     varchar2(4000),
  query1    varchar2(4000),
  seq       number,
  descr     varchar2(4000),
  awr       varchar2(1),
  constraint worx_reports_pk primary key (id)
);

create table ORX_ALERT_DEF (
  id         number not null,
  rep_id     number,
  dbid       number,
  inst_num   number,
  fld_num    number,
  ref_field  varchar2(200),
  ref_val    varchar2(1000),
  stat_name  varchar2(300),
  threshold  number,
  operation  varchar2(10),
  active     varchar2(1),
  query      varchar2(4000),
  query1     varchar2(4000),
  message    varchar2(4000),
  color      varchar2(30),
  sertype    number,
  snap_id    number,
  overview   varchar2(1),
  awr        varchar2(1),
  constraint orx_alert_def_pk primary key (id)
);

create table ORX_BASELINES (
  id        number not null,
  stat_id   number,
  name      varchar2(200),
  start_id  number,
  end_id    number,
  comments  varchar2(4000),
  awr       varchar2(1),
  constraint orx_baselines_pk primary key (id)
);

create table ORX_SCHED (
  id            number not null,
  stat_id       number,
  next_date     date,
  interval      varchar2(200),
  active        varchar2(1),
  kind          number,
  weekdays      varchar2(7),
  from_tm       date,
  to_tm         date,
  weekcnt       number,
  daycnt        number,
  step          number,
  printer       varchar2(300),
  print_active  varchar2(1),
  file_name     varchar2(1000),
  save_file     varchar2(1),
  awr           varchar2(1),
  constraint orx_sched_pk primary key (id)
);

create table ORX_STORED_SNAP_RANGES (
  name      varchar2(200) not null,
  dbid      number not null,
  inst_num  number not null,
  start_id  number,
  end_id    number,
  awr       varchar2(1),
  constraint orx_stored_snap_ranges_pk primary key (dbid, inst_num, name)
);

create table ORX_MONITOR (
  id            number not null,
  cat           varchar2(200),
  name          varchar2(300),
  refresh_rate  number,
  data_points   number,
  chart_func    varchar2(100),
  chart_type    varchar2(100),
  sql_part1     varchar2(4000),
  sql_part2     varchar2(4000),
  init_proc     varchar2(1000),
  notes         varchar2(4000),
  constraint orx_monitor_pk primary key (id)
);

create table ORX_SAVED_CHARTS (
  id     number not null,
  name   varchar2(300),
  saved  date,
  chart  blob,
  descr  varchar2(4000),
  constraint orx_saved_charts_pk primary key (id)
);

create table ORX_SAVED_REPS (
  id      number not null,
  name    varchar2(300),
  saved   date,
  report  clob,
  descr   varchar2(4000),
  constraint orx_saved_reps_pk primary key (id)
);

create table ORX_ALERT_HISTORY (
  id       number not null,
  stat_id  number,
  snap_id  number,
  created  date,
  sent_to  varchar2(2000),
  status   varchar2(1),
  msg      varchar2(4000),
  notes    varchar2(4000),
  constraint orx_alert_history_pk primary key (id)
);

create table ORX_SERVICES (
  id     number not null,
  name   varchar2(100),
  descr  varchar2(1000),
  constraint orx_services_pk primary key (id)
);

create table ORX_SERVICE_PARAMS (
  id          number not null,
  dbid        number,
  inst_num    number,
  task_type   number,
  service_id  number,
  param_name  varchar2(200),
  task_id     number,
  val         varchar2(4000),
  descr       varchar2(1000),
  constraint orx_service_params_pk primary key (id)
);

create table ORX_FV_STAT (
  id        number not null,
  dbid      number,
  inst_num  number,
  stat_id   number,
  constraint orx_fv_stat_pk primary key (id)
);
