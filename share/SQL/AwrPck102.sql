-- Report functions of the Automatic Workload Repository of 10.2 (package AWR102), installed by the viewer in the
-- AWR user's schema. Every interval function takes (dbid, instance number, begin snapshot, end snapshot)
-- and an optional text the reports pass as 'NO'. Counters are the end snapshot's value less the
-- begin snapshot's; rates are per second of the interval, per transaction (user commits + user
-- rollbacks), per execute or per user call; ratios are percentages between 0 and 100; CPU and wait
-- times are centiseconds, time model values microseconds.

create or replace package awr102 as
  function getBgCpu(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getBlockChangesSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getBlockChangesTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getBlod(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getBs(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getBtic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getBTime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return varchar2;
  function getBufNowaitRatio(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPUOther(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPUOtherPerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPUOtherPerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPUOtherPerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPUParse(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPUParsePerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPUParsePerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPUParsePerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPURecursive(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPURecursivePerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPURecursivePerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getCPURecursivePerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getDataBufferHR(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getDBCpu(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getDbTim(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getDBTime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getEla(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getElod(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getETime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return varchar2;
  function getExecParse(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getExecSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getExecTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getGets(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getHardParseSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getHardParseTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getIOtic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getItic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getLatchHR(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getLibHR(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getLogonSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getLogonTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getLogReadSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getLogReadTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getMemorySortRatio(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getMemUsage(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getNonParseCPU(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getOsCpuW(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getParseCPUElapsed(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getParseSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getParseTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getPctBlocksChanged(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getPhReadSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getPhReadTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getPhWriteSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getPhWriteTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getPhyr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getPrse(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getRecCalls(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getRedoNowaitRatio(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getRedoSizePerSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getRedoSizePerTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getResponseTime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getResponseTimePerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getResponseTimePerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getResponseTimePerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getRollbackPerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getRowsPerSort(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getRwtic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getServiceTime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getServiceTimePerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getServiceTimePerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getServiceTimePerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getSoftParseRatio(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getSortSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getSortTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getSQLExec1(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getSQLMem1(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getStic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getTcpu(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getTotalWaitTime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getTotalWaitTimePerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getTotalWaitTimePerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getTotalWaitTimePerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getTranSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getTtic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getTtics(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function gettwt(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getUserCallSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getUserCallTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getUtic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getVmib(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getVmob(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number;
  function getPara(p_dbid number, p_inst number) return varchar2;
end awr102;
/

create or replace package body awr102 as
  -- An interval without transactions, calls or time reads as zero rather than failing the report.
  function dv(a number, b number) return number is
  begin
    if b is null or b = 0 then return 0; end if;
    return nvl(a, 0) / b;
  end;

  function pct(x number) return number is
  begin
    return greatest(0, least(100, 100 * nvl(x, 0)));
  end;

  -- A restart between the snapshots resets the counters; such an interval counts nothing.
  function st(d number, i number, b number, e number, nm varchar2) return number is
    v number;
  begin
    select nvl(sum(case when snap_id = e then value else 0 end) - sum(case when snap_id = b then value else 0 end), 0)
      into v from dba_hist_sysstat
     where dbid = d and instance_number = i and snap_id in (b, e) and stat_name = nm;
    return greatest(v, 0);
  end;

  function tran(d number, i number, b number, e number) return number is
  begin
    return st(d, i, b, e, 'user commits') + st(d, i, b, e, 'user rollbacks');
  end;

  function snaptime(d number, i number, s number) return date is
    t date;
  begin
    select cast(end_interval_time as date) into t from dba_hist_snapshot where dbid = d and instance_number = i and snap_id = s;
    return t;
  exception
    when no_data_found then return null;
  end;

  function ela(d number, i number, b number, e number) return number is
  begin
    return greatest(nvl(round((snaptime(d, i, e) - snaptime(d, i, b)) * 86400), 0), 0);
  end;

  function tm(d number, i number, b number, e number, nm varchar2) return number is
    v number;
  begin
    select nvl(sum(case when s.snap_id = e then s.value else 0 end) - sum(case when s.snap_id = b then s.value else 0 end), 0)
      into v from dba_hist_sys_time_model s
     where s.dbid = d and s.instance_number = i and s.snap_id in (b, e) and s.stat_name = nm;
    return greatest(v, 0);
  end;

  function os(d number, i number, b number, e number, nm varchar2) return number is
    v number;
  begin
    select nvl(sum(case when s.snap_id = e then s.value else 0 end) - sum(case when s.snap_id = b then s.value else 0 end), 0)
      into v from dba_hist_osstat s
     where s.dbid = d and s.instance_number = i and s.snap_id in (b, e) and s.stat_name = nm;
    return greatest(v, 0);
  end;

  function osat(d number, i number, s number, nm varchar2) return number is
    v number;
  begin
    select nvl(sum(o.value), 0) into v from dba_hist_osstat o
     where o.dbid = d and o.instance_number = i and o.snap_id = s and o.stat_name = nm;
    return v;
  end;

  -- Non-idle wait time in centiseconds.
  function waitcs(d number, i number, b number, e number) return number is
    v number;
  begin
    select nvl(sum(case when snap_id = e then time_waited_micro else 0 end) - sum(case when snap_id = b then time_waited_micro else 0 end), 0)
      into v from dba_hist_system_event
     where dbid = d and instance_number = i and snap_id in (b, e) and wait_class <> 'Idle';
    return greatest(v, 0) / 10000;
  end;

  function waitstat(d number, i number, b number, e number) return number is
    v number;
  begin
    select nvl(sum(case when snap_id = e then wait_count else 0 end) - sum(case when snap_id = b then wait_count else 0 end), 0)
      into v from dba_hist_waitstat where dbid = d and instance_number = i and snap_id in (b, e);
    return greatest(v, 0);
  end;

  function latchsum(d number, i number, b number, e number, col varchar2) return number is
    v number;
  begin
    select nvl(sum(case when snap_id = e then decode(col, 'gets', gets, misses) else 0 end)
             - sum(case when snap_id = b then decode(col, 'gets', gets, misses) else 0 end), 0)
      into v from dba_hist_latch where dbid = d and instance_number = i and snap_id in (b, e);
    return greatest(v, 0);
  end;

  function libsum(d number, i number, b number, e number, col varchar2) return number is
    v number;
  begin
    select nvl(sum(case when snap_id = e then decode(col, 'pins', pins, pinhits) else 0 end)
             - sum(case when snap_id = b then decode(col, 'pins', pins, pinhits) else 0 end), 0)
      into v from dba_hist_librarycache where dbid = d and instance_number = i and snap_id in (b, e);
    return greatest(v, 0);
  end;

  -- Shared pool bytes at a snapshot: all of them, or those of one component.
  function sgapool(d number, i number, s number, nm varchar2) return number is
    v number;
  begin
    select nvl(sum(bytes), 0) into v from dba_hist_sgastat
     where dbid = d and instance_number = i and snap_id = s and pool = 'shared pool' and (nm is null or name = nm);
    return v;
  end;

  -- The share of statements executed more than once: by count, or (mem = 1) by sharable memory.
  function sqlshare(d number, i number, s number, mem number) return number is
    v number;
  begin
    select decode(mem, 1, dv(sum(case when executions_total > 1 then sharable_mem else 0 end), sum(sharable_mem)),
                          dv(count(case when executions_total > 1 then 1 end), count(*)))
      into v from dba_hist_sqlstat where dbid = d and instance_number = i and snap_id = s;
    return v;
  end;

  function param(d number, i number, s number, nm varchar2) return varchar2 is
    v varchar2(512);
  begin
    select max(value) into v from dba_hist_parameter where dbid = d and instance_number = i and snap_id = s and parameter_name = nm;
    return v;
  end;


  function getBgCpu(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return tm(p_dbid, p_inst, p_bgn, p_end, 'background cpu time');
  end;

  function getBlockChangesSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'db block changes'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getBlockChangesTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'db block changes'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getBlod(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return osat(p_dbid, p_inst, p_bgn, 'LOAD');
  end;

  function getBs(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return to_number(param(p_dbid, p_inst, p_end, 'db_block_size'));
  end;

  function getBtic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return os(p_dbid, p_inst, p_bgn, p_end, 'BUSY_TIME');
  end;

  function getBTime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return varchar2 is
  begin
    return to_char(snaptime(p_dbid, p_inst, p_bgn), 'DD-MON-YY HH24:MI:SS');
  end;

  function getBufNowaitRatio(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(1 - dv(waitstat(p_dbid, p_inst, p_bgn, p_end), st(p_dbid, p_inst, p_bgn, p_end, 'session logical reads')));
  end;

  function getCPUOther(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return greatest(0, st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session') - st(p_dbid, p_inst, p_bgn, p_end, 'parse time cpu') - st(p_dbid, p_inst, p_bgn, p_end, 'recursive cpu usage'));
  end;

  function getCPUOtherPerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(greatest(0, st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session') - st(p_dbid, p_inst, p_bgn, p_end, 'parse time cpu') - st(p_dbid, p_inst, p_bgn, p_end, 'recursive cpu usage')), st(p_dbid, p_inst, p_bgn, p_end, 'execute count'));
  end;

  function getCPUOtherPerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(greatest(0, st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session') - st(p_dbid, p_inst, p_bgn, p_end, 'parse time cpu') - st(p_dbid, p_inst, p_bgn, p_end, 'recursive cpu usage')), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getCPUOtherPerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(greatest(0, st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session') - st(p_dbid, p_inst, p_bgn, p_end, 'parse time cpu') - st(p_dbid, p_inst, p_bgn, p_end, 'recursive cpu usage')), st(p_dbid, p_inst, p_bgn, p_end, 'user calls'));
  end;

  function getCPUParse(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return st(p_dbid, p_inst, p_bgn, p_end, 'parse time cpu');
  end;

  function getCPUParsePerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse time cpu'), st(p_dbid, p_inst, p_bgn, p_end, 'execute count'));
  end;

  function getCPUParsePerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse time cpu'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getCPUParsePerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse time cpu'), st(p_dbid, p_inst, p_bgn, p_end, 'user calls'));
  end;

  function getCPURecursive(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return st(p_dbid, p_inst, p_bgn, p_end, 'recursive cpu usage');
  end;

  function getCPURecursivePerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'recursive cpu usage'), st(p_dbid, p_inst, p_bgn, p_end, 'execute count'));
  end;

  function getCPURecursivePerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'recursive cpu usage'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getCPURecursivePerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'recursive cpu usage'), st(p_dbid, p_inst, p_bgn, p_end, 'user calls'));
  end;

  function getDataBufferHR(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(1 - dv(st(p_dbid, p_inst, p_bgn, p_end, 'physical reads') - st(p_dbid, p_inst, p_bgn, p_end, 'physical reads direct'), st(p_dbid, p_inst, p_bgn, p_end, 'session logical reads')));
  end;

  function getDBCpu(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return tm(p_dbid, p_inst, p_bgn, p_end, 'DB CPU');
  end;

  function getDbTim(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return tm(p_dbid, p_inst, p_bgn, p_end, 'DB time');
  end;

  function getDBTime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return tm(p_dbid, p_inst, p_bgn, p_end, 'DB time');
  end;

  function getEla(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return ela(p_dbid, p_inst, p_bgn, p_end);
  end;

  function getElod(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return osat(p_dbid, p_inst, p_end, 'LOAD');
  end;

  function getETime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return varchar2 is
  begin
    return to_char(snaptime(p_dbid, p_inst, p_end), 'DD-MON-YY HH24:MI:SS');
  end;

  function getExecParse(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(1 - dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse count (total)'), st(p_dbid, p_inst, p_bgn, p_end, 'execute count')));
  end;

  function getExecSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'execute count'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getExecTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'execute count'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getGets(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return st(p_dbid, p_inst, p_bgn, p_end, 'session logical reads');
  end;

  function getHardParseSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse count (hard)'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getHardParseTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse count (hard)'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getIOtic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return os(p_dbid, p_inst, p_bgn, p_end, 'IOWAIT_TIME');
  end;

  function getItic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return os(p_dbid, p_inst, p_bgn, p_end, 'IDLE_TIME');
  end;

  function getLatchHR(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(1 - dv(latchsum(p_dbid, p_inst, p_bgn, p_end, 'misses'), latchsum(p_dbid, p_inst, p_bgn, p_end, 'gets')));
  end;

  function getLibHR(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(dv(libsum(p_dbid, p_inst, p_bgn, p_end, 'pinhits'), libsum(p_dbid, p_inst, p_bgn, p_end, 'pins')));
  end;

  function getLogonSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'logons cumulative'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getLogonTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'logons cumulative'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getLogReadSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'session logical reads'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getLogReadTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'session logical reads'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getMemorySortRatio(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(dv(st(p_dbid, p_inst, p_bgn, p_end, 'sorts (memory)'), st(p_dbid, p_inst, p_bgn, p_end, 'sorts (memory)') + st(p_dbid, p_inst, p_bgn, p_end, 'sorts (disk)')));
  end;

  function getMemUsage(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(1 - dv(sgapool(p_dbid, p_inst, p_end, 'free memory'), sgapool(p_dbid, p_inst, p_end, null)));
  end;

  function getNonParseCPU(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(1 - dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse time cpu'), st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session')));
  end;

  function getOsCpuW(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return os(p_dbid, p_inst, p_bgn, p_end, 'OS_CPU_WAIT_TIME');
  end;

  function getParseCPUElapsed(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse time cpu'), st(p_dbid, p_inst, p_bgn, p_end, 'parse time elapsed')));
  end;

  function getParseSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse count (total)'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getParseTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse count (total)'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getPctBlocksChanged(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(dv(st(p_dbid, p_inst, p_bgn, p_end, 'db block changes'), st(p_dbid, p_inst, p_bgn, p_end, 'session logical reads')));
  end;

  function getPhReadSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'physical reads'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getPhReadTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'physical reads'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getPhWriteSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'physical writes'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getPhWriteTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'physical writes'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getPhyr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return st(p_dbid, p_inst, p_bgn, p_end, 'physical reads');
  end;

  function getPrse(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return st(p_dbid, p_inst, p_bgn, p_end, 'parse count (total)');
  end;

  function getRecCalls(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(dv(st(p_dbid, p_inst, p_bgn, p_end, 'recursive calls'), st(p_dbid, p_inst, p_bgn, p_end, 'recursive calls') + st(p_dbid, p_inst, p_bgn, p_end, 'user calls')));
  end;

  function getRedoNowaitRatio(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(1 - dv(st(p_dbid, p_inst, p_bgn, p_end, 'redo log space requests'), st(p_dbid, p_inst, p_bgn, p_end, 'redo entries')));
  end;

  function getRedoSizePerSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'redo size'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getRedoSizePerTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'redo size'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getResponseTime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session') + waitcs(p_dbid, p_inst, p_bgn, p_end);
  end;

  function getResponseTimePerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session') + waitcs(p_dbid, p_inst, p_bgn, p_end), st(p_dbid, p_inst, p_bgn, p_end, 'execute count'));
  end;

  function getResponseTimePerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session') + waitcs(p_dbid, p_inst, p_bgn, p_end), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getResponseTimePerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session') + waitcs(p_dbid, p_inst, p_bgn, p_end), st(p_dbid, p_inst, p_bgn, p_end, 'user calls'));
  end;

  function getRollbackPerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(dv(st(p_dbid, p_inst, p_bgn, p_end, 'user rollbacks'), tran(p_dbid, p_inst, p_bgn, p_end)));
  end;

  function getRowsPerSort(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'sorts (rows)'), st(p_dbid, p_inst, p_bgn, p_end, 'sorts (memory)') + st(p_dbid, p_inst, p_bgn, p_end, 'sorts (disk)'));
  end;

  function getRwtic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return os(p_dbid, p_inst, p_bgn, p_end, 'RSRC_MGR_CPU_WAIT_TIME');
  end;

  function getServiceTime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session');
  end;

  function getServiceTimePerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session'), st(p_dbid, p_inst, p_bgn, p_end, 'execute count'));
  end;

  function getServiceTimePerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getServiceTimePerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session'), st(p_dbid, p_inst, p_bgn, p_end, 'user calls'));
  end;

  function getSoftParseRatio(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(1 - dv(st(p_dbid, p_inst, p_bgn, p_end, 'parse count (hard)'), st(p_dbid, p_inst, p_bgn, p_end, 'parse count (total)')));
  end;

  function getSortSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'sorts (memory)') + st(p_dbid, p_inst, p_bgn, p_end, 'sorts (disk)'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getSortTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'sorts (memory)') + st(p_dbid, p_inst, p_bgn, p_end, 'sorts (disk)'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getSQLExec1(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(sqlshare(p_dbid, p_inst, p_end, 0));
  end;

  function getSQLMem1(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return pct(sqlshare(p_dbid, p_inst, p_end, 1));
  end;

  function getStic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return os(p_dbid, p_inst, p_bgn, p_end, 'SYS_TIME');
  end;

  function getTcpu(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return st(p_dbid, p_inst, p_bgn, p_end, 'CPU used by this session');
  end;

  function getTotalWaitTime(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return waitcs(p_dbid, p_inst, p_bgn, p_end);
  end;

  function getTotalWaitTimePerExec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(waitcs(p_dbid, p_inst, p_bgn, p_end), st(p_dbid, p_inst, p_bgn, p_end, 'execute count'));
  end;

  function getTotalWaitTimePerTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(waitcs(p_dbid, p_inst, p_bgn, p_end), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getTotalWaitTimePerUserCall(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(waitcs(p_dbid, p_inst, p_bgn, p_end), st(p_dbid, p_inst, p_bgn, p_end, 'user calls'));
  end;

  function getTran(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return tran(p_dbid, p_inst, p_bgn, p_end);
  end;

  function getTranSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(tran(p_dbid, p_inst, p_bgn, p_end), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getTtic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return os(p_dbid, p_inst, p_bgn, p_end, 'BUSY_TIME') + os(p_dbid, p_inst, p_bgn, p_end, 'IDLE_TIME');
  end;

  function getTtics(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return (os(p_dbid, p_inst, p_bgn, p_end, 'BUSY_TIME') + os(p_dbid, p_inst, p_bgn, p_end, 'IDLE_TIME')) / 100;
  end;

  function gettwt(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return waitcs(p_dbid, p_inst, p_bgn, p_end) * 10000;
  end;

  function getUserCallSec(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'user calls'), ela(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getUserCallTr(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return dv(st(p_dbid, p_inst, p_bgn, p_end, 'user calls'), tran(p_dbid, p_inst, p_bgn, p_end));
  end;

  function getUtic(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return os(p_dbid, p_inst, p_bgn, p_end, 'USER_TIME');
  end;

  function getVmib(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return os(p_dbid, p_inst, p_bgn, p_end, 'VM_IN_BYTES');
  end;

  function getVmob(p_dbid number, p_inst number, p_bgn number, p_end number, p_opt varchar2 default 'YES') return number is
  begin
    return os(p_dbid, p_inst, p_bgn, p_end, 'VM_OUT_BYTES');
  end;

  function getPara(p_dbid number, p_inst number) return varchar2 is
    v varchar2(3);
  begin
    select max(parallel) into v from dba_hist_database_instance
     where dbid = p_dbid and instance_number = p_inst
       and startup_time = (select max(startup_time) from dba_hist_database_instance where dbid = p_dbid and instance_number = p_inst);
    return v;
  end;


end awr102;
/
