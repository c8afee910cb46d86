-- Helpers of the real-time monitors, in the STATSPACK owner's schema (grants: ORXGrant.sql).
create or replace package orxmon as
  -- The change of a system statistic since the monitor's previous call; zero on the first call.
  function sysstat_delta(p_mon varchar2, p_stat varchar2) return number;
end orxmon;
/

create or replace package body orxmon as
  function sysstat_delta(p_mon varchar2, p_stat varchar2) return number is
    pragma autonomous_transaction;
    v_now number;
    v_prev number;
  begin
    select nvl(sum(value), 0) into v_now from v$sysstat where name = p_stat;
    select max(value) into v_prev from orx_prev_val where mon_name = p_mon and stat_name = p_stat;
    delete from orx_prev_val where mon_name = p_mon and stat_name = p_stat;
    insert into orx_prev_val (mon_name, stat_name, value, sample_time) values (p_mon, p_stat, v_now, sysdate);
    commit;
    return greatest(v_now - nvl(v_prev, v_now), 0);
  end;
end orxmon;
/
