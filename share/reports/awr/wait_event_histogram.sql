--| How the waits of each non-idle event over the interval spread over wait durations: the share of
--| its waits in each bucket, under 1 ms, 1-2 ms, 2-4, 4-8, 8-16 and 16-32 ms, 32 ms to 1 s and
--| over 1 s. An event with a long tail (waits over 32 ms or 1 s) has occasional stalls that its
--| average wait hides.
with bucket as (
  select e.event_name,
         e.wait_time_milli,
         greatest(e.wait_count - nvl(b.wait_count, 0), 0) waits
    from dba_hist_event_histogram e, dba_hist_event_histogram b
   where b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.event_id(+) = e.event_id
     and b.wait_time_milli(+) = e.wait_time_milli
     and e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.wait_class <> 'Idle'
),
ev as (
  select event_name,
         sum(waits) total,
         sum(case when wait_time_milli = 1 then waits else 0 end) ms1,
         sum(case when wait_time_milli = 2 then waits else 0 end) ms2,
         sum(case when wait_time_milli = 4 then waits else 0 end) ms4,
         sum(case when wait_time_milli = 8 then waits else 0 end) ms8,
         sum(case when wait_time_milli = 16 then waits else 0 end) ms16,
         sum(case when wait_time_milli = 32 then waits else 0 end) ms32,
         sum(case when wait_time_milli between 64 and 1024 then waits else 0 end) s1,
         sum(case when wait_time_milli > 1024 then waits else 0 end) over1s
    from bucket
   group by event_name
  having sum(waits) > 0
)
select event_name event,
       total "Total Waits",
       100 * ms1 / total "Percent < 1ms",
       100 * ms2 / total "Percent < 2ms",
       100 * ms4 / total "Percent < 4ms",
       100 * ms8 / total "Percent < 8ms",
       100 * ms16 / total "Percent < 16ms",
       100 * ms32 / total "Percent < 32ms",
       100 * s1 / total "Percent <= 1s",
       100 * over1s / total "Percent > 1s"
  from ev
 order by event_name
